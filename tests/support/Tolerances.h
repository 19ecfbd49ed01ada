#pragma once

// The tests' shared tolerances, each with the reason it is as wide as it is.
namespace tolerance {

// A value of order 1 computed in single precision against the same value
// computed exactly (in double): a few roundings of 2^-24 each, with room.
inline constexpr double kFloatRounding = 1e-6;

// The same after a chain of single-precision steps (a per-sample ramp or a
// recursion over a 64-frame block, a table entry summed from many terms), or
// one rounding of a value of order 10.
inline constexpr double kAccumulatedRounding = 1e-5;

// A version-1 program value moved onto the current scales: the converter
// maps through the fast logarithm and exponential, whose error of about
// 0.1 % the exact curve in the test does not have.
inline constexpr double kConvertedCurve = 2e-3;

// An oscillator's frequency in Hz measured from interpolated zero crossings
// of a few thousand samples: the interpolation is linear, the waveform is not.
inline constexpr double kMeasuredFrequencyHz = 0.05;

}  // namespace tolerance
