/*
 * Builds the rate table at compile time from whole-number fractions, picks an entry by speed and
 * scales it by tempo.
 */
#include "engine/modulation/LfoSyncRateTable.h"

namespace {

using Fraction = LfoSyncRateTable::Fraction;

constexpr std::array<Fraction, LfoSyncRateTable::length> fractions = {{
    {1, 16}, {1, 12}, {3, 32}, {1, 8},  {1, 6},   {3, 16}, {1, 4},  {1, 3},
    {3, 8},  {1, 2},  {2, 3},  {3, 4},  {1, 1},   {4, 3},  {3, 2},  {2, 1},
    {8, 3},  {3, 1},  {4, 1},  {16, 3}, {6, 1},   {8, 1},  {32, 3}, {12, 1},
    {16, 1}, {64, 3}, {24, 1}, {32, 1}, {128, 3}, {48, 1}, {64, 1},
}};

// Entry 12, {1, 1}, becomes 1/240, which at 120 BPM gives 0.5 Hz. The division runs in double and
// is rounded to float once.
constexpr std::array<float, LfoSyncRateTable::length> makeRates() {
    std::array<float, LfoSyncRateTable::length> rates{};
    for (int i = 0; i < LfoSyncRateTable::length; ++i)
        rates[i] = static_cast<float>(static_cast<double>(fractions[i].numerator) /
                                      (static_cast<double>(fractions[i].denominator) * 240.0));
    return rates;
}

}  // namespace

constinit const std::array<float, LfoSyncRateTable::length> LfoSyncRateTable::values = makeRates();
constinit const std::array<Fraction, LfoSyncRateTable::length>
    LfoSyncRateTable::cyclesPerWholeNote = fractions;

int LfoSyncRateTable::indexForSpeed(float speed) {
    const float scaled = speed * static_cast<float>(length);
    // The negated test also catches NaN, which must not reach the int cast.
    if (!(scaled > 0.0f)) return 0;
    // Tested before the cast, so a huge speed cannot overflow int. Speed 0.5 scales to 15.5 and
    // selects entry 15.
    if (scaled >= static_cast<float>(length - 1)) return length - 1;
    return static_cast<int>(scaled);
}

float LfoSyncRateTable::rateHz(int index, float tempo) {
    if (index < 0)
        index = 0;
    else if (index >= length)
        index = length - 1;
    return values[index] * tempo;
}
