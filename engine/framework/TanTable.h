#pragma once

#include <array>

// tan(pi*(k-2048)/4096) for k = 1..4095; entry 0 stands in for the pole at
// -pi/2 and entry 2048 is 0.0. slopes[k] = values[k+1] - values[k]; the last
// slope equals the last value. Constant-initialised, never written.
struct TanTable {
    static constexpr int length = 4096;
    static constexpr int middle = length / 2;
    static constexpr float poleValue = -3911.912f;

    static const std::array<float, length> values;
    static const std::array<float, length> slopes;
};
