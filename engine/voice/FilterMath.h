#pragma once

#include "engine/framework/FastMath.h"

// Shared terms of the filter coefficient formulas, evaluated in double.

// sqrt(2) as the single-precision constant of the formulas.
inline constexpr double filterSqrt2 = static_cast<double>(mathSqrt2);

// t = tan(pi * step / 2): the bilinear transform's prewarped corner, half
// the frequency the step stands for.
inline double lowpassWarp(float step) { return static_cast<double>(fastTan(0.5f * step)); }

// u = 1 / t, the same corner for the highpass forms.
inline double highpassWarp(float step) { return 1.0 / lowpassWarp(step); }

// The 18 dB filters' resonance r = factor * sqrt(2) * resonance (single
// precision, in that product order) and p = r^(1/3) by the fast power, which
// gives p = 1 at r = 0.
struct EighteenDbRoot {
    float r;
    float p;
};
inline EighteenDbRoot eighteenDbRoot(float factor, float resonance) {
    const float r = factor * mathSqrt2 * resonance;
    return {r, fastPow(r, 0.33333334f)};
}
