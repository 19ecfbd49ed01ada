/*
 * Fills the static saw tables by summing sines in double precision, one harmonic more in each
 * table.
 */
#include "engine/oscillators/SawWavetableSet.h"

#include <cmath>

SawWavetable SawWavetableSet::tables[SawWavetableSet::tableCount];

void SawWavetable::build(int harmonics) {
    const double twoPi = 6.283185307179586;
    const double oneOverPi = 0.3183098861837907;
    for (int i = 0; i < tableLength; ++i) {
        double sum = 0.0;
        // With harmonics = 2, entry i becomes (sin x + sin(2x) / 2) / pi, where x = 2 pi i /
        // tableLength.
        for (int k = 1; k <= harmonics; ++k)
            sum += std::sin(double(k * i) * twoPi / double(tableLength)) / double(k);
        samples[i] = float(oneOverPi * sum);
    }
    // Must follow the loop, since it works from the finished samples.
    computeDeltas();
}

void buildSawWavetableSet() {
    for (int j = 0; j < SawWavetableSet::tableCount; ++j) SawWavetableSet::tables[j].build(j + 1);
}

void freeSawWavetableSet() {}
