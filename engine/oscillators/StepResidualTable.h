#pragma once

// The windowed difference between a band-limited unit step and the ideal step,
// by distance from the step: 256 entries per sample, 16 samples in all. The
// high-quality saw and pulse add it around each jump of their naive waveform.
// Built once by buildOscillatorTables(); read-only afterwards.
class StepResidualTable {
public:
    static constexpr int size = 4096;
    static constexpr int entriesPerSample = 256;

    // The rule in double precision at t samples after the step (0 <= t < 16).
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
