#pragma once

// Table-based replacements for exp, log, pow, sin, cos and tan in the signal
// path, note-to-frequency conversion, clamps, and the library's shared math
// constants. Every function works in 32-bit floats: truncations, one or two
// reads of a constant table and a multiply-add.
//
// Inside the domain each function documents, results follow the tables
// exactly. Outside it no float is converted to an integer unless it is in
// range and no table is read outside its bounds: the periodic functions wrap
// their argument, noteToHz clamps its note, and NaN arguments give NaN.

#include <array>
#include <bit>
#include <cstdint>
#include <limits>

#include "engine/framework/RandomSource.h"
#include "engine/framework/SineTable.h"
#include "engine/framework/TanTable.h"

// Math constants shared by the whole library.
inline constexpr float mathPi = 3.14159265358979323846f;
inline constexpr float mathTwoPi = 6.28318530717958647693f;
inline constexpr float mathHalfPi = 1.57079632679489661923f;
inline constexpr float mathQuarterPi = 0.78539816339744830962f;
inline constexpr float mathInvPi = 0.31830988618379067154f;
inline constexpr float mathInvTwoPi = 0.15915494309189533577f;
inline constexpr float mathTwoOverPi = 0.63661977236758134308f;
inline constexpr float mathE = 2.71828182845904523536f;
inline constexpr float mathLn2 = 0.69314718055994530942f;   // 0.6931472
inline constexpr float mathLn10 = 2.30258509299404568402f;  // 2.3025851
inline constexpr float mathLog2E = 1.44269504088896340736f;
inline constexpr float mathLog10E = 0.43429448190325182765f;
inline constexpr float mathLog2Of10 = 3.32192809488736234787f;
inline constexpr float mathLog10Of2 = 0.30102999566398119521f;
inline constexpr float mathSqrt2 = 1.41421356237309504880f;
inline constexpr float mathInvSqrt2 = 0.70710678118654752440f;
inline constexpr float mathSqrt3 = 1.73205080756887729353f;

// e^k for k = 0..88.
struct ExpWholeTable {
    static constexpr int length = 89;
    static const std::array<float, length> values;
};

// e^(k/512) with slopes to the next entry (e after the last).
struct ExpFractionTable {
    static constexpr int length = 512;
    static const std::array<float, length> values;
    static const std::array<float, length> slopes;
};

// log2(1 + k/512), with slopes per unit of the 14 low mantissa bits:
// (entry(k+1) - entry(k)) / 16384, with 1.0 after the last.
struct Log2MantissaTable {
    static constexpr int length = 512;
    static const std::array<float, length> values;
    static const std::array<float, length> slopes;
};

// 440 * 2^((k-69)/12) Hz for MIDI notes 0..159.
struct NoteFrequencyTable {
    static constexpr int length = 160;
    static const std::array<float, length> values;
};

// 2^(k/1200) for whole cents 0..99.
struct CentRatioTable {
    static constexpr int length = 100;
    static const std::array<float, length> values;
};

namespace fastMathDetail {

// Slow paths for arguments outside the stated domains (kept out of line).
float sineOutsideDomain(float phase);
float cosineOutsideDomain(float phase);
float tangentOutsideDomain(float x);
float noteToHzOutsideDomain(float note);

// e^a for 0 <= a < 89.
inline float expOfMagnitude(float a) {
    const int i = static_cast<int>(a);
    const float f = (a - static_cast<float>(i)) * 512.0f;
    const int j = static_cast<int>(f);
    return ((f - static_cast<float>(j)) * ExpFractionTable::slopes[j] +
            ExpFractionTable::values[j]) *
           ExpWholeTable::values[i];
}

// The logarithm given for +0.0 and denormals: tiny and negative rather than
// minus infinity, so that fastPow(0, y) is 1.0 for every y of ordinary size.
inline constexpr float logOfZero = -4.6096e-41f * mathLn2;

// The linear read of a table with slopes at position p >= 0 from entry first
// on: values[k] + frac(p) * slopes[k], with k = trunc(p) + first.
template <std::size_t L>
inline float interpolate(const std::array<float, L>& values, const std::array<float, L>& slopes,
                         float p, int first = 0) {
    const int k = static_cast<int>(p);
    return (p - static_cast<float>(k)) * slopes[k + first] + values[k + first];
}

}  // namespace fastMathDetail

// sin(2*pi*phase), for 0 <= phase < 1.25.
inline float sineLookup(float phase) {
    const float p = phase * 4096.0f;
    if (!(p >= 0.0f && p < static_cast<float>(SineTable::length))) {
        return fastMathDetail::sineOutsideDomain(phase);
    }
    return fastMathDetail::interpolate(SineTable::values, SineTable::slopes, p);
}

// cos(2*pi*phase), for 0 <= phase < 1.
inline float fastCos(float phase) {
    const float p = phase * 4096.0f;
    if (!(p >= 0.0f && p < static_cast<float>(SineTable::period))) {
        return fastMathDetail::cosineOutsideDomain(phase);
    }
    return fastMathDetail::interpolate(SineTable::values, SineTable::slopes, p,
                                       SineTable::cosineOffset);
}

// tan(pi*x), for -0.5 <= x < 0.5.
inline float fastTan(float x) {
    const float p = 4096.0f * x + 2048.0f;
    if (!(p >= 0.0f && p < static_cast<float>(TanTable::length))) {
        return fastMathDetail::tangentOutsideDomain(x);
    }
    return fastMathDetail::interpolate(TanTable::values, TanTable::slopes, p);
}

// e^x for any x: +infinity from 89 up, 0.0 from -89 down, NaN for NaN.
inline float fastExp(float x) {
    if (x >= 0.0f) {
        if (x >= 89.0f) {
            return std::numeric_limits<float>::infinity();
        }
        return fastMathDetail::expOfMagnitude(x);
    }
    if (x < 0.0f) {
        const float a = -x;
        if (a >= 89.0f) {
            return 0.0f;
        }
        return 1.0f / fastMathDetail::expOfMagnitude(a);
    }
    return x;  // NaN
}

// The same operation as fastExp, under the name some callers use.
inline float approxExp(float x) { return fastExp(x); }

// Natural logarithm from the bits of x. Negative numbers and -0.0 give NaN;
// +0.0 and denormals give a tiny negative number; an exponent field of 255 is
// not treated specially (+infinity gives 128 * ln 2, a NaN with the sign bit
// clear a finite value near it).
inline float fastLog(float x) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
    if ((bits & 0x80000000u) != 0u) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    const std::uint32_t exponent = bits >> 23;
    if (exponent == 0u) {
        return fastMathDetail::logOfZero;
    }
    const std::uint32_t mantissa = bits & 0x7FFFFFu;
    const std::uint32_t k = mantissa >> 14;
    const std::uint32_t r = mantissa & 0x3FFFu;
    const float log2 = static_cast<float>(static_cast<int>(exponent) - 127) +
                       Log2MantissaTable::values[k] +
                       static_cast<float>(r) * Log2MantissaTable::slopes[k];
    return log2 * mathLn2;
}

// x^y as fastExp(fastLog(x) * y), for x >= 0; fastPow(0, y) is 1.0.
inline float fastPow(float x, float y) { return fastExp(fastLog(x) * y); }

// 10^x as fastExp(ln 10 * x).
inline float fastPow10(float x) { return fastExp(mathLn10 * x); }

// Frequency in Hz of a fractional MIDI note, 0 <= note < 160. The fraction is
// taken in whole cents, rounded down; notes outside the range are clamped.
inline float noteToHz(float note) {
    if (!(note >= 0.0f && note < static_cast<float>(NoteFrequencyTable::length))) {
        return fastMathDetail::noteToHzOutsideDomain(note);
    }
    const int n = static_cast<int>(note);
    int c = static_cast<int>((note - static_cast<float>(n)) * 100.0f);
    if (c > CentRatioTable::length - 1) {
        c = CentRatioTable::length - 1;
    }
    return NoteFrequencyTable::values[n] * CentRatioTable::values[c];
}

// x if x > 0, else 0.0 (also for -0.0 and NaN).
inline float clampNonNegative(float x) { return x > 0.0f ? x : 0.0f; }

// 0.0 if x <= 0 or NaN, limit if x > limit, else x.
inline float clampZeroToLimit(float limit, float x) {
    if (!(x > 0.0f)) {
        return 0.0f;
    }
    return x > limit ? limit : x;
}
