#pragma once

#include "engine/framework/SampleBuffer.h"

// A 128-entry response from a first to a last value, looked up by a MIDI byte
// (velocity). Curvature near 0 (|c| < 0.0001) gives a straight line; otherwise
// entry k = first + (last - first) * (1 - e^(c k / 127)) / (1 - e^c), so c > 0
// rises slowly first and c < 0 fast first. The curvature is fixed at
// construction.
class ResponseCurve {
public:
    static constexpr int entryCount = 128;

    ResponseCurve(float curvature, float first, float last);

    // Entry 0 = first, entry 127 = last, the 126 between refilled.
    void setEnds(float first, float last);

    // Entry by index 0..127, unchecked.
    float entry(int index) const { return entries[index]; }
    float curvature() const { return bend; }
    const SampleBuffer& values() const { return entries; }

private:
    SampleBuffer entries;
    float bend;
};
