/*
 * Fills the sine tables at compile time from one entry function, so values and slopes come from
 * the same rounded numbers.
 */
#include "engine/framework/SineTable.h"

#include "engine/framework/ConstexprMath.h"

namespace {

using Table = std::array<float, SineTable::length>;

constexpr float sineEntry(int k) {
    return static_cast<float>(constexprMath::sinOfFraction(k, SineTable::period));
}

constexpr Table makeValues() {
    Table t{};
    for (int k = 0; k < SineTable::length; ++k) {
        t[k] = sineEntry(k);
    }
    return t;
}

// The last slope continues the rule one step past the table.
constexpr Table makeSlopes() {
    Table t{};
    for (int k = 0; k < SineTable::length; ++k) {
        // Both entries are rounded to float before the subtraction, so a read at fraction 1 meets
        // the next stored value.
        t[k] = sineEntry(k + 1) - sineEntry(k);
    }
    return t;
}

}  // namespace

constinit const Table SineTable::values = makeValues();
constinit const Table SineTable::slopes = makeSlopes();
