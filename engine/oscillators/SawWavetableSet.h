#pragma once

#include "engine/oscillators/Wavetable.h"

// One cycle of the saw 0.5 - p as its Fourier partial sum of harmonics 1..n.
struct SawWavetable : Wavetable<1252> {
    void build(int harmonics);
};

// The eight saw tables of the high-quality saw and pulse: entry j holds
// harmonics 1..j+1. Storage is static, so every entry always exists; it holds
// zeros until buildSawWavetableSet() has run (at library load).
class SawWavetableSet {
public:
    static constexpr int tableCount = 8;

    // The table with harmonics 1..harmonics (1 <= harmonics <= tableCount).
    static const SawWavetable& forHarmonics(int harmonics) { return tables[harmonics - 1]; }
    static const SawWavetable& entry(int index) { return tables[index]; }

private:
    friend void buildSawWavetableSet();
    static SawWavetable tables[tableCount];
};

// Fills every table. Runs once on the thread that loads the library, before any
// oscillator renders; never on the audio thread.
void buildSawWavetableSet();

// Counterpart of the build at library unload. The storage is static, so there
// is nothing to release; the tables stay readable.
void freeSawWavetableSet();
