// Value scales: each kind at its ends and middle, the ranges the plug-in
// builds, the accessors the graph reads, and the semitone steps.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/framework/FastMath.h"
#include "engine/framework/ValueScale.h"

namespace {

// One row of the table in EndsAndMiddles: map(v) is compared with expected, and name is printed
// when the row fails.
struct ScaleCase {
    std::string name;
    // Shared and const, so that one scale object can serve several rows, as bipolar and semitones
    // do, and so that map must be callable on a const scale.
    std::shared_ptr<const ValueScale> scale;
    float v;
    // Kept in double so that references from geometric and bent are not rounded to float before
    // the comparison. The identity row therefore expects 0.3f, not 0.3: with a tolerance of zero,
    // the double 0.3 would differ from the widened float.
    double expected;
    double tolerance;  // relative when `relative`, else absolute
    bool relative;
};

std::shared_ptr<const ValueScale> linear(float a, float b) {
    return std::make_shared<LinearScale>(a, b);
}
std::shared_ptr<const ValueScale> exponential(float a, float b) {
    return std::make_shared<ExponentialScale>(a, b);
}
// a0 is the value at v = 0 and a1 the value at v = 1; k sets how strongly the curve bends between
// them.
std::shared_ptr<const ValueScale> curve(float a0, float a1, float k) {
    return std::make_shared<CurveScale>(a0, a1, k);
}

// min * (max/min)^v in double precision.
double geometric(double min, double max, double v) { return min * std::pow(max / min, v); }

// (a0 - a1) / (1 - e^k) * e^(k v) + a0 - (a0 - a1) / (1 - e^k).
double bent(double a0, double a1, double k, double v) {
    // This factor pins both ends: v = 0 gives a + a0 - a = a0, and v = 1 gives a0 - a(1 - e^k) =
    // a1. For 0..2 with k = 2 it is about 0.313, so v = 0.5 gives about 0.538. k must not be 0
    // here because the divisor would vanish, which is why the k = 0 row passes 0.0001.
    const double a = (a0 - a1) / (1.0 - std::exp(k));
    return a * std::exp(k * v) + a0 - a;
}

TEST(ValueScales, EndsAndMiddles) {
    // The fast exponential and logarithm carry about 1e-6 of relative error
    // each, so exponential ends are exact to a few parts per million.
    constexpr double expTolerance = 4e-6;
    const auto identity = std::make_shared<ValueScale>();
    const auto bipolar = std::make_shared<BipolarSquareScale>();
    const auto semitones = std::make_shared<SemitoneScale>();
    const ScaleCase cases[] = {
        {"identity 0.3", identity, 0.3f, 0.3f, 0.0, false},
        {"linear 0..1 at 0.5", linear(0, 1), 0.5f, 0.5, 0.0, false},
        {"linear -1..1 at 0.25", linear(-1, 1), 0.25f, -0.5, 0.0, false},
        {"linear 136..69 at 0", linear(136, 69), 0.0f, 136.0, 0.0, false},
        {"linear 136..69 at 0.5", linear(136, 69), 0.5f, 102.5, 0.0, false},
        {"linear 136..69 at 1", linear(136, 69), 1.0f, 69.0, 0.0, false},
        {"exponential 20..22000 at 0", exponential(20, 22000), 0.0f, 20.0, expTolerance, true},
        {"exponential 20..22000 at 0.5", exponential(20, 22000), 0.5f, geometric(20, 22000, 0.5),
         expTolerance, true},
        {"exponential 20..22000 at 1", exponential(20, 22000), 1.0f, 22000.0, expTolerance, true},
        {"exponential 0.1..4 at 1", exponential(0.1f, 4), 1.0f, 4.0, expTolerance, true},
        {"exponential 0.002..20 at 0", exponential(0.002f, 20), 0.0f, 0.002, expTolerance, true},
        {"exponential 0.002..20 at 0.3", exponential(0.002f, 20), 0.3f, geometric(0.002, 20, 0.3),
         expTolerance, true},
        {"exponential 0.004..40 at 1", exponential(0.004f, 40), 1.0f, 40.0, expTolerance, true},
        {"exponential 0.02..50 at 0.5", exponential(0.02f, 50), 0.5f, 1.0, expTolerance, true},
        {"exponential 0.001..1 at 0", exponential(0.001f, 1), 0.0f, 0.001, expTolerance, true},
        {"exponential 0.001..1 at 1", exponential(0.001f, 1), 1.0f, 1.0, expTolerance, true},
        {"exponential 0.01..10 at 0.5", exponential(0.01f, 10), 0.5f, geometric(0.01, 10, 0.5),
         expTolerance, true},
        {"curve 0..2 k=2 at 0", curve(0, 2, 2), 0.0f, 0.0, 1e-6, false},
        {"curve 0..2 k=2 at 0.5", curve(0, 2, 2), 0.5f, bent(0, 2, 2, 0.5), 2e-6, false},
        {"curve 0..2 k=2 at 1", curve(0, 2, 2), 1.0f, 2.0, 2e-6, false},
        {"curve 1..0 k=-3 at 0", curve(1, 0, -3), 0.0f, 1.0, 1e-6, false},
        {"curve 1..0 k=-3 at 0.5", curve(1, 0, -3), 0.5f, bent(1, 0, -3, 0.5), 1e-6, false},
        {"curve 1..0 k=-3 at 1", curve(1, 0, -3), 1.0f, 0.0, 1e-6, false},
        // k = 0 is moved to 0.0001: almost a straight line. The tiny bend
        // magnifies the fast exponential's error in 1 - e^k, hence 5e-5.
        {"curve 0..1 k=0 at 0", curve(0, 1, 0), 0.0f, 0.0, 1e-6, false},
        {"curve 0..1 k=0 at 0.5", curve(0, 1, 0), 0.5f, bent(0, 1, 0.0001, 0.5), 5e-5, false},
        {"curve 0..1 k=0 at 1", curve(0, 1, 0), 1.0f, 1.0, 1e-6, false},
        {"curve 0..1 k=-0.00001 at 1", curve(0, 1, -0.00001f), 1.0f, 1.0, 1e-6, false},
        {"bipolar square at 0", bipolar, 0.0f, -1.0, 0.0, false},
        {"bipolar square at 0.25", bipolar, 0.25f, -0.25, 0.0, false},
        {"bipolar square at 0.5", bipolar, 0.5f, 0.0, 0.0, false},
        {"bipolar square at 0.75", bipolar, 0.75f, 0.25, 0.0, false},
        {"bipolar square at 1", bipolar, 1.0f, 1.0, 0.0, false},
        {"semitones at 0", semitones, 0.0f, -48.0, 0.0, false},
        {"semitones at 0.5", semitones, 0.5f, 0.0, 0.0, false},
        {"semitones at 1", semitones, 1.0f, 48.0, 0.0, false},
        {"semitones at 0.75", semitones, 0.75f, 24.0, 0.0, false},  // 97 * 0.75 - 48.5 = 24.25
        {"semitones at 0.25", semitones, 0.25f, -24.0, 0.0, false},
    };
    for (const ScaleCase& c : cases) {
        const double got = c.scale->map(c.v);
        // A relative tolerance grows with the value: 4e-6 allows 0.088 at 22000 but only 8e-9 at
        // 0.002. A row that expects 0 needs an absolute one, since a relative one would allow
        // nothing.
        const double allowed = c.relative ? c.tolerance * std::fabs(c.expected) : c.tolerance;
        EXPECT_NEAR(got, c.expected, allowed) << c.name;
    }
    // A literal that does not go through geometric, so a mistake in that helper cannot hide:
    // sqrt(20 * 22000) is about 663.32.
    EXPECT_NEAR(exponential(20, 22000)->map(0.5f), 663.3, 0.05);
}

TEST(ValueScales, MapIsVirtualThroughTheBase) {
    // Held through the base on purpose. Without virtual dispatch the base's identity map would
    // answer 0.5 instead of 2 + 0.5 * 2 = 3.
    const std::unique_ptr<ValueScale> scale = std::make_unique<LinearScale>(2.0f, 4.0f);
    EXPECT_EQ(scale->map(0.5f), 3.0f);
    const std::unique_ptr<ValueScale> exp = std::make_unique<ExponentialScale>(1.0f, 100.0f);
    EXPECT_NEAR(exp->map(0.5f), 10.0f, 2e-5f);
}

TEST(ValueScales, AccessorsGiveTheFieldsTheGraphRebuildsFrom) {
    const ExponentialScale exp(0.002f, 20.0f);
    // Exact equality works because both sides run the same fast logarithm on the same float;
    // std::log could differ in the last digits.
    EXPECT_EQ(exp.getLogMin(), fastLog(0.002f));
    // The span is the difference of two fast logarithms, not the logarithm of the ratio, which
    // could round differently.
    EXPECT_EQ(exp.getLogSpan(), fastLog(20.0f) - fastLog(0.002f));
    for (float v : {0.0f, 0.37f, 1.0f}) {
        // Rebuilding the value from the accessors must match map bit for bit, so a change to the
        // order of operations in map shows up here.
        EXPECT_EQ(exp.map(v), fastExp(v * exp.getLogSpan() + exp.getLogMin())) << v;
    }
    const LinearScale lin(136.0f, 69.0f);
    // On a linear scale the same accessors return the plain span and start, with no logarithm
    // taken: 69 - 136 = -67. A falling range has a negative span.
    EXPECT_EQ(lin.getLogSpan(), -67.0f);
    EXPECT_EQ(lin.getLogMin(), 136.0f);
    const SemitoneScale semitones;
    // The scale is 97v - 48.5 cut towards zero, so v = 1 gives 48.5 and then 48, and v = 0 gives
    // -48.5 and then -48.
    EXPECT_EQ(semitones.getLogSpan(), 97.0f);
    EXPECT_EQ(semitones.getLogMin(), -48.5f);
}

// The 97 steps: 0 spans |97v - 48.5| < 1, twice its neighbours; the end
// values only half a step.
TEST(ValueScales, SemitoneStepsAreWholeAndCentredOnZero) {
    const SemitoneScale scale;
    int zeroCount = 0, oneCount = 0, endCount = 0;
    // 200 samples for each 1/97 of the range. An ordinary step such as 1 gets about 200 hits, 0
    // about 400 and the end value 48 about 100.
    constexpr int samples = 97 * 200;
    // Lies below the lowest step, so the first sample passes the ordering check.
    float previous = -49.0f;
    for (int i = 0; i <= samples; ++i) {
        const float v = static_cast<float>(i) / samples;
        const float s = scale.map(v);
        ASSERT_EQ(s, std::trunc(s)) << v;
        ASSERT_GE(s, -48.0f);
        ASSERT_LE(s, 48.0f);
        ASSERT_GE(s, previous) << v;  // never decreasing
        previous = s;
        zeroCount += s == 0.0f;
        oneCount += s == 1.0f;
        endCount += s == 48.0f;
        // Stops just short of 1 so that float rounding at the edge of the zero step cannot fail
        // the check.
        if (std::fabs(97.0f * v - 48.5f) < 0.999f) {
            ASSERT_EQ(s, 0.0f) << v;
        }
    }
    // The slack of 2 absorbs samples that fall on a step's edge and may round to either side.
    EXPECT_NEAR(zeroCount, 2 * oneCount, 2);
    EXPECT_NEAR(endCount, oneCount / 2, 2);
    EXPECT_TRUE(std::isnan(scale.map(std::nanf(""))));  // no integer conversion of a NaN
}

}  // namespace
