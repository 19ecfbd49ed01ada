#pragma once

// The windowed difference between a band-limited unit ramp (a slope change of
// +1 per sample) and the ideal ramp, by distance from the corner: 256 entries
// per sample, 16 samples in all, the same on both sides of the corner. The
// high-quality triangle adds it around each corner. Built once by
// buildOscillatorTables(); read-only afterwards.
class RampResidualTable {
public:
    static constexpr int size = 4096;
    static constexpr int entriesPerSample = 256;

    // The rule in double precision at t samples from the corner (0 <= t < 16).
    static double exactValue(double t);

    static void build();

    static float value(int index) { return values[index]; }
    static float slope(int index) { return slopes[index]; }

    // Interpolated read at a distance in table entries, 0 <= distance < size.
    static float read(float distance)
    {
        const int k = int(distance);
        return values[k] + (distance - float(k)) * slopes[k];
    }

private:
    static float values[size];
    static float slopes[size];
};
