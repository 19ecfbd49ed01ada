#include "engine/framework/FastMath.h"

#include <cmath>

#include "engine/framework/ConstexprMath.h"

namespace {

template <int N>
using Table = std::array<float, N>;

constexpr Table<ExpWholeTable::length> makeExpWhole() {
    Table<ExpWholeTable::length> t{};
    for (int k = 0; k < ExpWholeTable::length; ++k) {
        t[k] = static_cast<float>(constexprMath::exp(k));
    }
    return t;
}

constexpr float expFractionEntry(int k) {
    return static_cast<float>(
        constexprMath::exp(static_cast<double>(k) / ExpFractionTable::length));
}

constexpr Table<ExpFractionTable::length> makeExpFraction() {
    Table<ExpFractionTable::length> t{};
    for (int k = 0; k < ExpFractionTable::length; ++k) {
        t[k] = expFractionEntry(k);
    }
    return t;
}

constexpr Table<ExpFractionTable::length> makeExpFractionSlopes() {
    Table<ExpFractionTable::length> t{};
    for (int k = 0; k < ExpFractionTable::length; ++k) {
        t[k] = expFractionEntry(k + 1) - expFractionEntry(k);  // entry 512 is e
    }
    return t;
}

constexpr float log2MantissaEntry(int k) {
    const double x = 1.0 + static_cast<double>(k) / Log2MantissaTable::length;
    return static_cast<float>(constexprMath::logNear1(x) / constexprMath::ln2);
}

constexpr Table<Log2MantissaTable::length> makeLog2Mantissa() {
    Table<Log2MantissaTable::length> t{};
    for (int k = 0; k < Log2MantissaTable::length; ++k) {
        t[k] = log2MantissaEntry(k);
    }
    return t;
}

constexpr Table<Log2MantissaTable::length> makeLog2MantissaSlopes() {
    Table<Log2MantissaTable::length> t{};
    for (int k = 0; k < Log2MantissaTable::length; ++k) {
        t[k] = (log2MantissaEntry(k + 1) - log2MantissaEntry(k)) / 16384.0f;  // entry 512 is 1.0
    }
    return t;
}

constexpr Table<NoteFrequencyTable::length> makeNoteFrequencies() {
    Table<NoteFrequencyTable::length> t{};
    for (int k = 0; k < NoteFrequencyTable::length; ++k) {
        t[k] = static_cast<float>(440.0 * constexprMath::exp2OfFraction(k - 69, 12));
    }
    return t;
}

constexpr Table<CentRatioTable::length> makeCentRatios() {
    Table<CentRatioTable::length> t{};
    for (int k = 0; k < CentRatioTable::length; ++k) {
        t[k] = static_cast<float>(constexprMath::exp2OfFraction(k, 1200));
    }
    return t;
}

// The fractional part of x in [0, 1], computed in double so that no large
// float is converted to an integer.
double wrapToUnit(float x) {
    const double d = static_cast<double>(x);
    return d - std::floor(d);
}

}  // namespace

constinit const Table<ExpWholeTable::length> ExpWholeTable::values = makeExpWhole();
constinit const Table<ExpFractionTable::length> ExpFractionTable::values = makeExpFraction();
constinit const Table<ExpFractionTable::length> ExpFractionTable::slopes = makeExpFractionSlopes();
constinit const Table<Log2MantissaTable::length> Log2MantissaTable::values = makeLog2Mantissa();
constinit const Table<Log2MantissaTable::length> Log2MantissaTable::slopes =
    makeLog2MantissaSlopes();
constinit const Table<NoteFrequencyTable::length> NoteFrequencyTable::values =
    makeNoteFrequencies();
constinit const Table<CentRatioTable::length> CentRatioTable::values = makeCentRatios();

namespace fastMathDetail {

// Sine and cosine are periodic: any finite phase is reduced to one period.
float sineOutsideDomain(float phase) {
    if (!std::isfinite(phase)) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    const float p = static_cast<float>(wrapToUnit(phase) * SineTable::period);  // 0 <= p <= 4096
    return interpolate(SineTable::values, SineTable::slopes, p);
}

float cosineOutsideDomain(float phase) {
    if (!std::isfinite(phase)) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    float p = static_cast<float>(wrapToUnit(phase) * SineTable::period);
    if (p >= static_cast<float>(SineTable::period)) {
        p = 0.0f;  // a whole number of periods
    }
    return interpolate(SineTable::values, SineTable::slopes, p, SineTable::cosineOffset);
}

// The tangent has period 1 in x: finite arguments are reduced to
// [-0.5, 0.5). An argument just below 0.5 whose table position rounds up to
// 4096 reads the last step at its far end.
float tangentOutsideDomain(float x) {
    if (!std::isfinite(x)) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    const double reduced = static_cast<double>(x) - std::floor(static_cast<double>(x) + 0.5);
    const float p = static_cast<float>(4096.0 * reduced + 2048.0);
    constexpr int last = TanTable::length - 1;
    if (!(p < static_cast<float>(TanTable::length))) {
        return TanTable::slopes[last] + TanTable::values[last];
    }
    const int k = p > 0.0f ? static_cast<int>(p) : 0;
    return (p - static_cast<float>(k)) * TanTable::slopes[k] + TanTable::values[k];
}

// Notes below 0 give note 0's frequency, notes from 160 up the highest the
// tables hold (note 159 and 99 cents).
float noteToHzOutsideDomain(float note) {
    if (note != note) {
        return note;  // NaN
    }
    if (note < 0.0f) {
        return NoteFrequencyTable::values[0];
    }
    return NoteFrequencyTable::values[NoteFrequencyTable::length - 1] *
           CentRatioTable::values[CentRatioTable::length - 1];
}

}  // namespace fastMathDetail
