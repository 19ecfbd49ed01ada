/*
 * Fills the static triangle tables by summing odd cosine harmonics in double precision, then
 * derives the deltas used for interpolation.
 */
#include "engine/oscillators/TriangleWavetableSet.h"

#include <cmath>

TriangleWavetable TriangleWavetableSet::tables[TriangleWavetableSet::tableCount];

void TriangleWavetable::build(int harmonicLimit) {
    const double twoPi = 6.283185307179586;
    const double fourThirds = 1.3333333333333333;
    const double oneOverPi = 0.3183098861837907;
    for (int i = 0; i < tableLength; ++i) {
        double sum = 0.0;
        for (int k = 1; k <= harmonicLimit; k += 2)
            sum += std::cos(double(k * i) * twoPi / double(tableLength)) / double(k * k);
        // At i = 0 every cosine is 1, so the peak grows with the limit: about 0.424 for limit 1
        // and 0.472 for limit 3.
        samples[i] = float(fourThirds * oneOverPi * sum);
    }
    // Has to follow the loop, since the deltas are differences of finished samples and the last
    // one wraps to samples[0].
    computeDeltas();
}

void buildTriangleWavetableSet() {
    for (int j = 0; j < TriangleWavetableSet::tableCount; ++j)
        TriangleWavetableSet::tables[j].build(2 * j + 1);
}

void freeTriangleWavetableSet() {}
