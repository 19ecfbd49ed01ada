#pragma once

#include <cstdint>

// The rules every parameter value follows. A value is a float in 0..1.

// A value from outside limited to 0..1; NaN and -0 give +0.
constexpr float clampNormalized(float value) {
    if (!(value > 0.0f)) return 0.0f;  // negative values, -0 and NaN
    return value > 1.0f ? 1.0f : value;
}

// The option a value picks from count choices: truncation of count x value
// (in double precision), kept within 0..count-1. NaN gives 0.
constexpr int32_t quantize(float value, int32_t count) {
    if (count <= 1) return 0;
    const double scaled = static_cast<double>(count) * static_cast<double>(value);
    // Checked before the conversion, so that no NaN, infinity or huge value
    // is ever turned into an integer.
    if (!(scaled >= 1.0)) return 0;
    if (scaled >= static_cast<double>(count - 1)) return count - 1;
    return static_cast<int32_t>(scaled);
}

// The value that stands for option index of count choices: its middle.
constexpr float indexToNormalized(int32_t index, int32_t count) {
    return static_cast<float>((static_cast<double>(index) + 0.5) / static_cast<double>(count));
}

// The switch rule: on from 0.5.
constexpr bool isSwitchOn(float value) { return value >= 0.5f; }
