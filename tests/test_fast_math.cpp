// Fast math: table contents, special arguments, accuracy against double
// precision, arguments outside the callers' domains, and the shared random
// source (its sequence and its behaviour under concurrent draws).

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "engine/framework/FastMath.h"
#include "engine/framework/RandomSource.h"
#include "tests/support/Tolerances.h"

namespace {

// Recomputes results in double precision with the standard library and compares the float tables
// and functions with them. The table tests check single entries, and later tests then use those
// entries as expected values, so a wrong table should be looked into first. Accuracy is driven by
// rows of AccuracyCase, which maxError samples and reduces to one figure per row. The random tests
// work on one process-wide seed that their fixture saves and puts back, while the reference
// sequence is stepped in local variables.
constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();
const double pi = std::acos(-1.0);

// Compares the bits because -0.0f == 0.0f is true; negative zero has its sign bit set and fails
// here.
bool isPositiveZero(float x) { return std::bit_cast<std::uint32_t>(x) == 0u; }

// ---------------------------------------------------------------- tables

TEST(FastMathTables, SineEntriesAreRoundedSinesWithExactZeros) {
    for (int k = 0; k < SineTable::length; ++k) {
        const double exact = std::sin(2.0 * pi * k / SineTable::period);
        // At whole multiples of half a period the double sine is not exactly zero: sin(pi) comes
        // out near 1.2e-16 and would survive the cast to float. The table must hold a true +0
        // there.
        if (k % 2048 == 0) {
            EXPECT_TRUE(isPositiveZero(SineTable::values[k])) << "k=" << k;
        } else {
            ASSERT_EQ(SineTable::values[k], static_cast<float>(exact)) << "k=" << k;
        }
    }
    EXPECT_EQ(SineTable::values[1024], 1.0f);
    EXPECT_EQ(SineTable::values[3072], -1.0f);
    // The table covers one and a quarter periods. Entry 5119 lies 1023 steps into the second
    // period, one step before the crest, so it equals the cosine of one step.
    EXPECT_EQ(SineTable::values[5119], static_cast<float>(std::cos(2.0 * pi / 4096)));
}

TEST(FastMathTables, TangentEntriesMatchTheExactTangentAndThePoleStandIn) {
    // Entry k stands for x = (k - 2048) / 4096, so entry 0 is the pole at x = -0.5. It holds a
    // finite value, which is why the loop below starts at 1.
    EXPECT_EQ(TanTable::values[0], -3911.912f);
    EXPECT_TRUE(isPositiveZero(TanTable::values[2048]));
    for (int k = 1; k < TanTable::length; ++k) {
        ASSERT_EQ(TanTable::values[k], static_cast<float>(std::tan(pi * (k - 2048) / 4096)))
            << "k=" << k;
    }
    EXPECT_NEAR(TanTable::values[4095], 1303.797f, 0.001f);
    EXPECT_EQ(TanTable::values[1], -TanTable::values[4095]);
}

TEST(FastMathTables, ExpLogNoteAndCentEntriesFollowTheirRules) {
    for (int k = 0; k < ExpWholeTable::length; ++k) {
        ASSERT_EQ(ExpWholeTable::values[k], static_cast<float>(std::exp(static_cast<double>(k))))
            << k;
    }
    // 88 is the last whole exponent whose result fits a float: e^88 is about 1.65e38, while e^89
    // would be about 4.5e38, above the float maximum of 3.4e38.
    EXPECT_NEAR(ExpWholeTable::values[88], 1.6516e38f, 0.0001e38f);
    for (int k = 0; k < 512; ++k) {
        ASSERT_EQ(ExpFractionTable::values[k], static_cast<float>(std::exp(k / 512.0))) << k;
        ASSERT_EQ(Log2MantissaTable::values[k], static_cast<float>(std::log2(1.0 + k / 512.0)))
            << k;
    }
    // Twelve entries make an octave around 440 at entry 69; entry 0 is 440 * 2^(-69/12), about
    // 8.18. The cent table below divides the octave into 1200 steps instead.
    for (int k = 0; k < NoteFrequencyTable::length; ++k) {
        ASSERT_EQ(NoteFrequencyTable::values[k],
                  static_cast<float>(440.0 * std::exp2((k - 69) / 12.0)))
            << k;
    }
    EXPECT_EQ(NoteFrequencyTable::values[69], 440.0f);
    EXPECT_NEAR(NoteFrequencyTable::values[0], 8.1758f, 0.0001f);
    EXPECT_NEAR(NoteFrequencyTable::values[159], 79648.51f, 0.01f);
    for (int k = 0; k < CentRatioTable::length; ++k) {
        ASSERT_EQ(CentRatioTable::values[k], static_cast<float>(std::exp2(k / 1200.0))) << k;
    }
}

// Every slope entry is the next value minus this one, the last one taking
// the value one step past the table as each table's rule gives it.
TEST(FastMathTables, SlopesAreDifferencesToTheNextEntry) {
    struct Case {
        const char* name;
        const float* values;
        const float* slopes;
        int length;
        // Stands in for the entry past the end: sin of 1.25 periods for the sine, e for the
        // exponential, log2(2) = 1 for the logarithm.
        float valueAfterLast;
        // The log2 slopes are stored per mantissa unit: a float has 2^23 mantissa values per
        // octave, and 512 entries leave 16384 of them between neighbours.
        float divisor;
    };
    const Case cases[] = {
        {"sine", SineTable::values.data(), SineTable::slopes.data(), SineTable::length,
         static_cast<float>(std::sin(2.0 * pi * 5120 / 4096)), 1.0f},
        {"tangent", TanTable::values.data(), TanTable::slopes.data(), TanTable::length,
         2.0f * TanTable::values[4095], 1.0f},
        {"exp fraction", ExpFractionTable::values.data(), ExpFractionTable::slopes.data(), 512,
         static_cast<float>(std::exp(1.0)), 1.0f},
        {"log2 mantissa", Log2MantissaTable::values.data(), Log2MantissaTable::slopes.data(), 512,
         1.0f, 16384.0f},
    };
    for (const Case& c : cases) {
        for (int k = 0; k < c.length; ++k) {
            const float next = k + 1 < c.length ? c.values[k + 1] : c.valueAfterLast;
            // The expected slope is the difference of the rounded float entries, not of the exact
            // function values, so the comparison can demand equality.
            ASSERT_EQ(c.slopes[k], (next - c.values[k]) / c.divisor) << c.name << " k=" << k;
        }
    }
    // The value past the last tangent entry is taken as twice that entry, which makes the slope 2v
    // - v = v and keeps the pole out of it.
    EXPECT_EQ(TanTable::slopes[4095], TanTable::values[4095]);
}

// ------------------------------------------------------ special arguments

TEST(FastMathSpecialValues, ExactResultsAtDefinedPoints) {
    struct Case {
        const char* what;
        float got;
        float expected;
    };
    // Several rows pin down chosen edge behaviour rather than mathematics. fastLog(+inf) is
    // finite, as if the exponent field 255 were read as 255 - 127 = 128 octaves, and a denormal
    // gives the same result as zero. noteToHz(60.999) takes note 60 and 99 cents, since 99.9 is
    // cut down, not rounded.
    const Case cases[] = {
        {"sineLookup(0)", sineLookup(0.0f), 0.0f},
        {"sineLookup(0.25)", sineLookup(0.25f), 1.0f},
        {"sineLookup(0.5)", sineLookup(0.5f), 0.0f},
        {"sineLookup(0.75)", sineLookup(0.75f), -1.0f},
        {"sineLookup(1)", sineLookup(1.0f), 0.0f},
        {"sineLookup(1.25 - ulp)", sineLookup(std::nextafter(1.25f, 0.0f)), 1.0f},
        {"fastCos(0)", fastCos(0.0f), 1.0f},
        {"fastCos(0.5)", fastCos(0.5f), -1.0f},
        {"fastTan(0)", fastTan(0.0f), 0.0f},
        {"fastTan(-0.5)", fastTan(-0.5f), -3911.912f},
        {"fastExp(0)", fastExp(0.0f), 1.0f},
        {"fastExp(-0)", fastExp(-0.0f), 1.0f},
        {"fastExp(1)", fastExp(1.0f), 2.7182817f},
        {"fastExp(89)", fastExp(89.0f), inf},
        {"fastExp(1e30)", fastExp(1e30f), inf},
        {"fastExp(+inf)", fastExp(inf), inf},
        {"fastExp(-89)", fastExp(-89.0f), 0.0f},
        {"fastExp(-1e30)", fastExp(-1e30f), 0.0f},
        {"fastExp(-inf)", fastExp(-inf), 0.0f},
        {"approxExp(1)", approxExp(1.0f), fastExp(1.0f)},
        {"fastLog(1)", fastLog(1.0f), 0.0f},
        {"fastLog(+0)", fastLog(0.0f), -4.6096e-41f * 0.6931472f},
        {"fastLog(denormal)", fastLog(1e-40f), -4.6096e-41f * 0.6931472f},
        {"fastLog(+inf)", fastLog(inf), 128.0f * 0.6931472f},
        {"fastPow10(0)", fastPow10(0.0f), 1.0f},
        {"noteToHz(69)", noteToHz(69.0f), 440.0f},
        {"noteToHz(60.999)", noteToHz(60.999f),
         NoteFrequencyTable::values[60] * CentRatioTable::values[99]},
        {"noteToHz(60.5)", noteToHz(60.5f),
         NoteFrequencyTable::values[60] * CentRatioTable::values[50]},
        {"clampNonNegative(2)", clampNonNegative(2.0f), 2.0f},
        {"clampZeroToLimit(1, -0.5)", clampZeroToLimit(1.0f, -0.5f), 0.0f},
        {"clampZeroToLimit(1, 0.25)", clampZeroToLimit(1.0f, 0.25f), 0.25f},
        {"clampZeroToLimit(1, 1)", clampZeroToLimit(1.0f, 1.0f), 1.0f},
        {"clampZeroToLimit(1, 1.5)", clampZeroToLimit(1.0f, 1.5f), 1.0f},
        {"clampZeroToLimit(1, inf)", clampZeroToLimit(1.0f, inf), 1.0f},
    };
    for (const Case& c : cases) {
        // This comparison accepts -0 for 0; the signs of zero results are checked in the next
        // test.
        EXPECT_EQ(c.got, c.expected) << c.what;
    }
    EXPECT_NEAR(fastExp(88.5f), 2.723e38f, 0.001e38f);
    EXPECT_NEAR(fastLog(0.0f), -3.195e-41f, 0.001e-41f);
    // The result is a denormal, so this also fails if it is flushed to zero.
    EXPECT_LT(fastLog(0.0f), 0.0f);
    EXPECT_NEAR(noteToHz(0.0f), 8.1758f, 0.0001f);
}

TEST(FastMathSpecialValues, ZerosComeOutPositiveAndNaNsWhereDefined) {
    EXPECT_TRUE(isPositiveZero(sineLookup(0.5f)));
    EXPECT_TRUE(isPositiveZero(sineLookup(1.0f)));
    EXPECT_TRUE(isPositiveZero(clampNonNegative(-0.0f)));
    EXPECT_TRUE(isPositiveZero(clampNonNegative(nan)));
    EXPECT_TRUE(isPositiveZero(clampNonNegative(-inf)));
    EXPECT_TRUE(isPositiveZero(clampZeroToLimit(1.0f, nan)));
    EXPECT_TRUE(isPositiveZero(clampZeroToLimit(1.0f, -0.0f)));

    // Negative zero belongs to the negative arguments here and gives NaN, although +0 has a finite
    // logarithm in the test above.
    for (float x : {-1.0f, -0.0f, -inf, -1e-40f}) {
        EXPECT_TRUE(std::isnan(fastLog(x))) << x;
        EXPECT_TRUE(std::isnan(fastPow(x, 2.0f))) << x;
    }
    EXPECT_TRUE(std::isnan(fastExp(nan)));
    EXPECT_TRUE(std::isnan(fastPow10(nan)));
    EXPECT_TRUE(std::isnan(fastPow(2.0f, nan)));
}

// The 18 dB filters evaluate fastPow(0, 1/3) at zero resonance and rely on 1.0.
TEST(FastMathSpecialValues, PowerOfZeroIsOneForOrdinaryExponents) {
    // std::pow would give 0 or infinity for most of these. With fastLog(0) near -3.2e-41, the
    // product y * log(x) is only about 3.2e-12 in size even at y = 1e29, and e to that power
    // rounds to 1.0f.
    for (float y : {1.0f / 3.0f, 1.0f, 2.0f, -1.0f, 100.0f, -100.0f, 1e29f, -1e29f}) {
        EXPECT_EQ(fastPow(0.0f, y), 1.0f) << "y=" << y;
    }
    EXPECT_EQ(fastPow(1e-42f, 1.0f / 3.0f), 1.0f);  // denormals count as zero
    EXPECT_EQ(fastPow(1.0f, 7.5f), 1.0f);
}

// ------------------------------------------------------------- accuracy

struct AccuracyCase {
    const char* name;
    std::function<float(float)> fast;
    std::function<double(double)> exact;
    float lo, hi;                       // sampled range [lo, hi]
    // A relative row divides by the exact value, so its range must not contain a zero of the
    // function. That is why the sine, the cosine, the logarithm and the tangent around 0 use
    // absolute error.
    bool relative;                      // relative or absolute error
    double bound;                       // maximum error allowed
    std::vector<float> worstArguments;  // where an exhaustive search found the maximum
};

// Evenly spaced samples of [lo, hi] plus the known worst arguments.
double maxError(const AccuracyCase& c, float* where) {
    // Gives 40001 samples, since both ends are included.
    constexpr int samples = 40000;
    double worst = 0.0;
    auto check = [&](float x) {
        const double exact = c.exact(static_cast<double>(x));
        const double error = std::fabs(static_cast<double>(c.fast(x)) - exact) /
                             (c.relative ? std::fabs(exact) : 1.0);
        if (!(error <= worst)) {
            worst = error;
            *where = x;
        }
    };
    for (int i = 0; i <= samples; ++i) {
        const double t = static_cast<double>(i) / samples;
        // Interpolating in double makes the last sample land on hi itself after rounding. This
        // matters because many rows set hi just below an open end, such as 0.9999999f for [0,1).
        check(static_cast<float>(c.lo + (static_cast<double>(c.hi) - c.lo) * t));
    }
    // Even spacing would most likely miss these single floats, and the bounds are tight enough
    // that the true maximum must be tried.
    for (float x : c.worstArguments) {
        check(x);
    }
    return worst;
}

// Bounds are the maxima found by exhaustive runs over every float of each
// range, rounded up slightly. Where the documented bound of 6e-7 (fastExp
// relative for |x| < 88, fastLog absolute for 0.001..100) is not met in
// single precision, the row says so and holds the measured figure instead.
TEST(FastMathAccuracy, MaximumErrorsAgainstDoublePrecision) {
    auto fastPowThird = [](float x) { return fastPow(x, 1.0f / 3.0f); };
    // Uses the float nearest to 1/3, widened to double, so that the rounding of the exponent is
    // not counted as an error of fastPow.
    auto powThird = [](double x) { return std::pow(x, static_cast<double>(1.0f / 3.0f)); };
    auto sine = [](double x) { return std::sin(2.0 * pi * x); };
    auto cosine = [](double x) { return std::cos(2.0 * pi * x); };
    auto tangent = [](double x) { return std::tan(pi * x); };
    auto hz = [](double note) { return 440.0 * std::exp2((note - 69.0) / 12.0); };
    // Reference for a pitch cut down to whole cents: 60.5 gives n = 60 and c = 50, so 440 *
    // 2^(-9/12 + 50/1200), about 269.3 Hz.
    auto wholeCentHz = [](double note) {
        const double n = std::trunc(note);
        // The cent count is formed in float on purpose. In double, a note close to a cent boundary
        // could fall on its other side, and one cent is a relative step of 5.8e-4 against a bound
        // of 1.6e-7.
        const double c = std::trunc(
            static_cast<float>(static_cast<float>(note) - static_cast<float>(n)) * 100.0f);
        return 440.0 * std::exp2((n - 69.0) / 12.0 + c / 1200.0);
    };
    auto exactExp = [](double x) { return std::exp(x); };
    auto exactLog = [](double x) { return std::log(x); };
    auto exactPow10 = [](double x) { return std::pow(10.0, x); };

    const AccuracyCase cases[] = {
        {"fastExp [0,1) relative (meets 6e-7)",
         fastExp,
         exactExp,
         0.0f,
         0.9999999f,
         true,
         5.9e-7,
         {0.762673795f}},
        {"fastExp [1,88) relative (6e-7 not met)",
         fastExp,
         exactExp,
         1.0f,
         87.99999f,
         true,
         6.8e-7,
         {16.723629f}},
        {"fastExp (-88,0] relative (6e-7 not met)",
         fastExp,
         exactExp,
         -87.99999f,
         0.0f,
         true,
         7.0e-7,
         {-16.7607346f, -0.7627334f, -87.7605591f}},
        {"fastLog [0.5,2) absolute (meets 6e-7)",
         fastLog,
         exactLog,
         0.5f,
         1.9999999f,
         false,
         5.4e-7,
         {0.505370855f}},
        {"fastLog [0.1,10) absolute",
         fastLog,
         exactLog,
         0.1f,
         9.999999f,
         false,
         7.5e-7,
         {0.126840875f, 8.11781597f}},
        {"fastLog [0.001,100] absolute (6e-7 not met)",
         fastLog,
         exactLog,
         0.001f,
         100.0f,
         false,
         1.3e-6,
         {0.00105965673f, 65.1804047f}},
        {"fastPow10 [-3,0] relative",
         fastPow10,
         exactPow10,
         -3.0f,
         0.0f,
         true,
         9.7e-7,
         {-2.65791559f}},
        {"fastPow(x, 1/3) [0.001,1] relative",
         fastPowThird,
         powThird,
         0.001f,
         1.0f,
         true,
         1.1e-6,
         {0.00195513782f}},
        {"sineLookup [0,1.25) absolute",
         sineLookup,
         sine,
         0.0f,
         1.2499999f,
         false,
         3.6e-7,
         {0.762573242f}},
        {"fastCos [0,1) absolute",
         fastCos,
         cosine,
         0.0f,
         0.9999999f,
         false,
         3.6e-7,
         {0.512573242f}},
        {"fastTan [-0.25,0.25] absolute",
         fastTan,
         tangent,
         -0.25f,
         0.25f,
         false,
         5.2e-7,
         {0.247438282f}},
        {"fastTan [0.25,0.45) relative",
         fastTan,
         tangent,
         0.25f,
         0.4499999f,
         true,
         6.7e-6,
         {0.449829549f}},
        {"noteToHz [0,160) relative to whole cents",
         noteToHz,
         wholeCentHz,
         0.0f,
         159.99998f,
         true,
         1.6e-7,
         {24.1600132f}},
        // The fraction is rounded down to whole cents: up to one cent flat.
        {"noteToHz [0,160) relative to exact",
         noteToHz,
         hz,
         0.0f,
         159.99998f,
         true,
         5.78e-4,
         {1.56999993f}},
    };
    for (const AccuracyCase& c : cases) {
        // Receives the argument with the reported error, so a failing row names the spot to look
        // at.
        float where = 0.0f;
        const double error = maxError(c, &where);
        EXPECT_LE(error, c.bound) << c.name << " at x=" << where;
        RecordProperty(c.name, std::to_string(error));
    }
}

// ---------------------------------------------------- outside the domains

TEST(FastMathOutsideDomain, PeriodicFunctionsWrapFiniteArguments) {
    for (float phase : {-0.25f, -1.0f, -3.3f, 1.25f, 1.7f, 2.0f, 12.625f, 1000.1f, -1e6f}) {
        // The reference wraps in double, and floor keeps negative phases in [0, 1): -3.3 becomes
        // 0.7, where truncation would leave -0.3.
        const double wrapped = static_cast<double>(phase) - std::floor(static_cast<double>(phase));
        EXPECT_NEAR(sineLookup(phase), std::sin(2.0 * pi * wrapped), 4e-7) << phase;
        EXPECT_NEAR(fastCos(phase), std::cos(2.0 * pi * wrapped), 4e-7) << phase;
    }
    EXPECT_EQ(fastCos(1.0f), 1.0f);
    EXPECT_EQ(fastCos(-1e-12f), 1.0f);  // wraps to 1 - tiny, which rounds to a whole period
    for (float x : {0.5f, 0.75f, -0.75f, 1.0f, 3.2f, -7.1f}) {
        // The tangent repeats after 1 and its wrapped range is [-0.5, 0.5): 0.75 becomes -0.25,
        // and 0.5 itself becomes -0.5.
        const double wrapped = static_cast<double>(x) - std::floor(static_cast<double>(x) + 0.5);
        // fastTan is compared with itself at the wrapped argument, because near the pole the table
        // is far from the true tangent; only the wrapping is under test.
        EXPECT_NEAR(fastTan(x), fastTan(static_cast<float>(wrapped)),
                    tolerance::kAccumulatedRounding)
            << x;
    }
    EXPECT_EQ(fastTan(0.5f), -3911.912f);  // the pole, as at -0.5
}

TEST(FastMathOutsideDomain, TangentJustBelowHalfStaysInsideTheTable) {
    // 4096 * x + 2048 rounds up to 4096 here: the read takes the far end of
    // the last step instead of an entry past the table.
    const float x = std::nextafter(0.5f, 0.0f);
    // Confirms the premise. x is 0.5 - 2^-25, so the exact sum is 4096 - 2^-13, halfway between
    // two floats, and the tie goes to 4096.
    ASSERT_EQ(4096.0f * x + 2048.0f, 4096.0f);
    EXPECT_EQ(fastTan(x), TanTable::values[4095] + TanTable::slopes[4095]);
}

TEST(FastMathOutsideDomain, NonFiniteArgumentsGiveNaNOrTheirLimit) {
    // An infinite phase has no position within a period, so NaN is the expected answer for it too.
    for (float x : {nan, inf, -inf}) {
        EXPECT_TRUE(std::isnan(sineLookup(x))) << x;
        EXPECT_TRUE(std::isnan(fastCos(x))) << x;
        EXPECT_TRUE(std::isnan(fastTan(x))) << x;
    }
    EXPECT_TRUE(std::isnan(noteToHz(nan)));
    // The top of the range is note 159 plus 99 cents. Larger notes, infinity included, are held at
    // this frequency and notes below 0 at entry 0, while a NaN note stays NaN.
    const float highest = NoteFrequencyTable::values[159] * CentRatioTable::values[99];
    struct Case {
        float note;
        float hz;
    };
    for (const Case c :
         {Case{-0.001f, NoteFrequencyTable::values[0]}, Case{-1e30f, NoteFrequencyTable::values[0]},
          Case{-inf, NoteFrequencyTable::values[0]}, Case{160.0f, highest}, Case{1e30f, highest},
          Case{inf, highest}, Case{std::nextafter(160.0f, 0.0f), highest}}) {
        EXPECT_EQ(noteToHz(c.note), c.hz) << c.note;
    }
}

// ---------------------------------------------------------- random source

class RandomSourceTest : public ::testing::Test {
protected:
    // Tests in this fixture overwrite the shared seed; restoring it keeps the results of other
    // tests independent of the order they run in.
    void SetUp() override { saved = randomSeed.load(); }
    void TearDown() override { randomSeed.store(saved); }
    std::uint32_t saved = 0;
};

TEST_F(RandomSourceTest, FirstDrawsFromTheInitialSeed) {
    EXPECT_EQ(randomInitialSeed, 12345u);
    // Seeds after each step from 12345, computed independently.
    const std::uint32_t seeds[] = {0xD3DC167Eu, 0xA70427DFu, 0xD6651C2Cu, 0x0DAA96F5u};
    randomSeed.store(12345u);
    // A draw steps the seed first and then uses the low 23 bits of the new one: 0xD3DC167E &
    // 0x7FFFFF is 6035070, divided by 2^23. The bipolar form doubles that fraction and subtracts
    // 1.
    EXPECT_EQ(randomUnit(), 6035070.0f / 8388608.0f);
    EXPECT_EQ(randomSeed.load(), seeds[0]);
    EXPECT_EQ(randomBipolar(), 2.0f * 272351.0f / 8388608.0f - 1.0f);
    EXPECT_EQ(randomSeed.load(), seeds[1]);
    EXPECT_EQ(randomUnit(), 6626348.0f / 8388608.0f);
    EXPECT_EQ(randomBipolar(), 2.0f * 2791157.0f / 8388608.0f - 1.0f);
    EXPECT_EQ(randomSeed.load(), seeds[3]);
}

TEST_F(RandomSourceTest, ValuesStayInTheirRanges) {
    // These are the edges of the 23-bit field: all bits clear, all set, and only the bit above the
    // field set, which must not push a value to 1.
    for (std::uint32_t seed : {0u, 0x7FFFFFu, 0x800000u, 0xFFFFFFFFu}) {
        EXPECT_GE(randomUnitFromSeed(seed), 0.0f);
        EXPECT_LT(randomUnitFromSeed(seed), 1.0f);
        EXPECT_GE(randomBipolarFromSeed(seed), -1.0f);
        EXPECT_LT(randomBipolarFromSeed(seed), 1.0f);
    }
    EXPECT_EQ(randomUnitFromSeed(0x7FFFFFu), 1.0f - 1.0f / 8388608.0f);
    EXPECT_EQ(randomBipolarFromSeed(0u), -1.0f);
}

TEST_F(RandomSourceTest, PrivateSeedFormsLeaveTheSharedSeedAlone) {
    randomSeed.store(777u);
    std::uint32_t own = 12345u;
    // The same start value must give the same draws as the shared form, with the progress kept in
    // the caller's variable.
    EXPECT_EQ(randomUnit(&own), 6035070.0f / 8388608.0f);
    EXPECT_EQ(own, 0xD3DC167Eu);
    EXPECT_EQ(randomBipolar(&own), 2.0f * 272351.0f / 8388608.0f - 1.0f);
    EXPECT_EQ(own, 0xA70427DFu);
    EXPECT_EQ(randomSeed.load(), 777u);
}

TEST_F(RandomSourceTest, ReservedStepsContinueTheSameSequence) {
    // A count of 0 must return the seed unchanged; the other counts must equal that many single
    // steps.
    for (std::uint32_t count : {0u, 1u, 2u, 63u, 64u, 1000u}) {
        std::uint32_t stepped = 99u;
        for (std::uint32_t i = 0; i < count; ++i) {
            stepped = randomStep(stepped);
        }
        EXPECT_EQ(randomStepMany(99u, count), stepped) << count;
    }

    randomSeed.store(12345u);
    std::vector<float> drawn;
    drawn.push_back(randomUnit());
    // The returned seed is the one before the block, so the loop steps before it reads. The shared
    // seed has already moved past both steps, and the draw after the loop gets the fourth value.
    std::uint32_t local = randomReserve(2);  // a per-sample generator's block
    for (int i = 0; i < 2; ++i) {
        local = randomStep(local);
        drawn.push_back(randomUnitFromSeed(local));
    }
    drawn.push_back(randomUnit());

    std::uint32_t reference = 12345u;
    for (float value : drawn) {
        EXPECT_EQ(value, randomUnit(&reference));
    }
    // One draw, two reserved steps and one more draw leave the shared seed exactly four steps on.
    EXPECT_EQ(randomSeed.load(), reference);
}

// Several threads draw at once, as plug-in instances on different audio
// threads do. Every step of the sequence must be handed out exactly once:
// the low 23 bits of consecutive seeds are all distinct over 2^23 steps, so
// the drawn values, sorted, must equal the sequence's values, sorted.
TEST_F(RandomSourceTest, ConcurrentDrawsNeitherRepeatNorSkipSteps) {
    constexpr int threadCount = 4;
    constexpr int roundsPerThread = 5000;  // each round: unit, bipolar, a reserve of 8
    // Must match the round below, 1 + 1 + 8. In total 4 * 5000 * 10 = 200000 steps are drawn, far
    // fewer than the 2^23 after which the low bits repeat.
    constexpr int stepsPerRound = 10;
    randomSeed.store(12345u);

    // Sized before the threads start, so each thread fills its own element without a lock and the
    // outer vector does not move.
    std::vector<std::vector<std::uint32_t>> drawn(threadCount);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        // t is captured by value because the loop changes it while earlier threads are running.
        threads.emplace_back([&drawn, t] {
            auto& out = drawn[t];
            out.reserve(roundsPerThread * stepsPerRound);
            for (int r = 0; r < roundsPerThread; ++r) {
                // Recovers the 23 bits exactly: the draw is k / 2^23, and multiplying by a power
                // of two loses nothing.
                out.push_back(static_cast<std::uint32_t>(randomUnit() * 8388608.0f));
                // Undoes the bipolar form, 2k / 2^23 - 1: adding 1 and multiplying by 2^22 returns
                // k, and both steps are exact in float.
                out.push_back(static_cast<std::uint32_t>((randomBipolar() + 1.0f) * 4194304.0f));
                std::uint32_t local = randomReserve(8);
                for (int i = 0; i < 8; ++i) {
                    local = randomStep(local);
                    out.push_back(local & 0x7FFFFFu);
                }
            }
        });
    }
    // The vectors may be read only after the threads that write them have ended.
    for (auto& thread : threads) {
        thread.join();
    }

    std::vector<std::uint32_t> all;
    for (const auto& part : drawn) {
        all.insert(all.end(), part.begin(), part.end());
    }
    std::vector<std::uint32_t> expected;
    std::uint32_t seed = 12345u;
    for (std::size_t i = 0; i < all.size(); ++i) {
        seed = randomStep(seed);
        expected.push_back(seed & 0x7FFFFFu);
    }
    // Which thread gets which step changes from run to run, so only the sorted sets can be
    // compared. A lost update would appear as one value twice and another missing.
    std::sort(all.begin(), all.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(all, expected);
    // The shared seed must have advanced by as many steps as values were collected, so no step was
    // taken without being handed out.
    EXPECT_EQ(randomSeed.load(), seed);
}

}  // namespace
