#pragma once

#include "engine/oscillators/WavetableMath.h"

// The frame both residual tables share: 256 entries per sample, 16 samples
// in all, of Rule::exactValue(t), the residual in double precision at t
// samples from the discontinuity (0 <= t < 16), stored as values and slopes
// for linear interpolation. Built once by buildOscillatorTables(); read-only
// afterwards.
template <class Rule>
class ResidualTable {
public:
    static constexpr int size = 4096;
    static constexpr int entriesPerSample = 256;

    static void build() {
        fillInterpolatedTable(&Rule::exactValue, values, slopes, size, entriesPerSample);
    }

    static float value(int index) { return values[index]; }
    static float slope(int index) { return slopes[index]; }

    // Interpolated read at a distance in table entries, 0 <= distance < size.
    static float read(float distance) {
        const int k = int(distance);
        return values[k] + (distance - float(k)) * slopes[k];
    }

private:
    static inline float values[size];
    static inline float slopes[size];
};
