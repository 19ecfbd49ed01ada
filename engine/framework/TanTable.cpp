/*
 * Computes the tangent and slope tables at compile time as a ratio of two sines taken at whole
 * steps of an 8192-step turn.
 */
#include "engine/framework/TanTable.h"

#include "engine/framework/ConstexprMath.h"

namespace {

using Table = std::array<float, TanTable::length>;

// tan(pi*(k-2048)/4096) = sin/cos of the angle 2*pi*(k-2048)/8192, taken
// exactly rather than from a rounded single-precision argument.
constexpr float tangentEntry(int k) {
    // Entry 0 lies at -pi/2, where the cosine is zero and the division below has no result.
    if (k == 0) {
        return TanTable::poleValue;
    }
    const long turns = 8192;
    // Adding a full turn keeps the remainder non-negative: k = 1 gives 6145, k = 2048 gives 0, and
    // k = 3072 gives 1024, an eighth of a turn, whose tangent is 1.
    const long step = (k - TanTable::middle + turns) % turns;
    const double s = constexprMath::sinOfFraction(step, turns);
    const double c = constexprMath::sinOfFraction((step + turns / 4) % turns, turns);
    return static_cast<float>(s / c);
}

constexpr Table makeValues() {
    Table t{};
    for (int k = 0; k < TanTable::length; ++k) {
        t[k] = tangentEntry(k);
    }
    return t;
}

constexpr Table makeSlopes() {
    Table t{};
    for (int k = 0; k + 1 < TanTable::length; ++k) {
        t[k] = tangentEntry(k + 1) - tangentEntry(k);
    }
    // The next angle would be +pi/2, again a pole, so no difference can be formed here.
    t[TanTable::length - 1] = tangentEntry(TanTable::length - 1);
    return t;
}

}  // namespace

constinit const Table TanTable::values = makeValues();
constinit const Table TanTable::slopes = makeSlopes();
