#pragma once

#include "engine/oscillators/Wavetable.h"

// One cycle of a cosine series of the odd harmonics 1, 3, .. up to n with
// amplitudes (4/3)(1/pi)/k^2: its maximum is at phase 0, its minimum at 0.5.
struct TriangleWavetable : Wavetable<728> {
    void build(int harmonicLimit);
};

// The eight triangle tables of the high-quality triangle: entry j holds the odd
// harmonics up to 2j + 1. Storage is static, so every entry always exists; it
// holds zeros until buildTriangleWavetableSet() has run (at library load).
class TriangleWavetableSet {
public:
    static constexpr int tableCount = 8;

    // The table whose highest odd harmonic is the largest odd number not above
    // harmonics (1 <= harmonics <= 16).
    static const TriangleWavetable& forHarmonics(int harmonics) {
        return tables[(harmonics - 1) / 2];
    }
    static const TriangleWavetable& entry(int index) { return tables[index]; }

private:
    friend void buildTriangleWavetableSet();
    static TriangleWavetable tables[tableCount];
};

// Fills every table. Runs once on the thread that loads the library, before any
// oscillator renders; never on the audio thread.
void buildTriangleWavetableSet();

// Counterpart of the build at library unload. The storage is static, so there
// is nothing to release; the tables stay readable.
void freeTriangleWavetableSet();
