#pragma once

#include <array>

// The tempo-synced LFO rates: entry i is the LFO's cycles per whole note
// divided by 240, so that entry * tempo in BPM is the rate in Hz (a whole note
// lasts 240 / BPM seconds). Index 0 is one cycle per 16 whole notes, index 30
// 64 cycles per whole note.
struct LfoSyncRateTable {
    static constexpr int length = 31;
    static const std::array<float, length> values;

    // Cycles per whole note of entry i, as the fraction numerator / denominator.
    struct Fraction {
        int numerator;
        int denominator;
    };
    static const std::array<Fraction, length> cyclesPerWholeNote;

    // The entry a speed parameter value selects: clamp(trunc(speed * 31), 0,
    // 30); a NaN selects 0.
    static int indexForSpeed(float speed);
    // Entry i (clamped to the table) times the tempo.
    static float rateHz(int index, float tempo);
};
