#pragma once

// One cycle of a waveform of L entries with a delta per entry for linear
// interpolation. A plain aggregate in static storage: it needs no constructor
// and no allocation, so a table can never be missing; it reads as zeros until
// its set has been built.
template <int L>
struct Wavetable {
    static constexpr int tableLength = L;

    // Entry i is the waveform at phase i / L.
    float samples[L];
    // deltas[i] = samples[i+1] - samples[i]; the last entry wraps to samples[0].
    float deltas[L];

    static constexpr int length() { return L; }
    static constexpr float lengthAsFloat() { return float(L); }

    // Interpolated value at a phase 0 <= phase < 1 (1.0 itself is outside).
    float read(float phase) const {
        const float q = phase * lengthAsFloat();
        const int k = int(q);
        return samples[k] + (q - float(k)) * deltas[k];
    }

    void computeDeltas() {
        for (int i = 0; i + 1 < L; ++i) deltas[i] = samples[i + 1] - samples[i];
        deltas[L - 1] = samples[0] - samples[L - 1];
    }
};
