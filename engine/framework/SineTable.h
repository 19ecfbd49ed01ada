#pragma once

#include <array>

// One period of sin(2*pi*k/4096) plus a quarter period (5120 entries), with a
// companion slope table (slopes[k] = values[k+1] - values[k]) so that an
// interpolated read is values[k] + frac * slopes[k]. Reading from entry 1024
// on gives the cosine. The data is constant-initialised: it is in place before
// any code runs and is never written.
struct SineTable {
    static constexpr int period = 4096;
    static constexpr int length = period + period / 4;
    static constexpr int cosineOffset = period / 4;

    static const std::array<float, length> values;
    static const std::array<float, length> slopes;
};
