// The band-limited tables: the wavetable sets of the high-quality saw, pulse
// and triangle, the step and ramp residual tables and the double-precision
// functions they are built from.

#include "engine/oscillators/OscillatorTables.h"
#include "engine/oscillators/RampResidualTable.h"
#include "engine/oscillators/SawWavetableSet.h"
#include "engine/oscillators/StepResidualTable.h"
#include "engine/oscillators/TriangleWavetableSet.h"
#include "engine/oscillators/WavetableMath.h"
#include "tests/support/Tolerances.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// These sixteen digits are enough to select the double closest to pi.
constexpr double pi = 3.141592653589793;

// The setup runs once, before the first test of the suite, so every TEST_F here reads the same
// built tables. The WavetableMathTest cases call plain functions and do without it.
class WavetableTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { buildOscillatorTables(); }
};

// Amplitude of harmonic k of one table cycle, sine and cosine parts.
struct Harmonic {
    double sine;
    double cosine;
};

// Correlates the cycle with a sine and a cosine of k periods. Over a whole cycle the other
// harmonics cancel, and a unit sine sums to length / 2, which the factor 2 / length turns back
// into 1. This holds for whole k from 1 to below half the length; k = 0 would give twice the mean.
template <class Table>
Harmonic harmonicOf(const Table& table, int k) {
    const int length = table.length();
    Harmonic h{0.0, 0.0};
    for (int i = 0; i < length; ++i) {
        const double angle = 2.0 * pi * double(k) * double(i) / double(length);
        h.sine += table.samples[i] * std::sin(angle);
        h.cosine += table.samples[i] * std::cos(angle);
    }
    h.sine *= 2.0 / length;
    h.cosine *= 2.0 / length;
    return h;
}

// Looks at stored entries only. That also bounds the interpolated output, because a straight line
// between two neighbours never exceeds the larger of them.
template <class Table>
float peakOf(const Table& table) {
    float peak = 0.0f;
    for (int i = 0; i < table.length(); ++i) peak = std::fmax(peak, std::fabs(table.samples[i]));
    return peak;
}

}  // namespace

// Reference values of Si(x) to 20 digits. The large arguments are where the
// plain power series loses every digit; the residual tables need up to 16 pi.
TEST(WavetableMathTest, SineIntegralMatchesReferenceOverTheTablesRange) {
    struct Case {
        double x;
        double si;
    };
    // The last argument is 16 pi, the far end of the range.
    const Case cases[] = {
        {0.001, 0.00099999994444444611111},
        {0.5, 0.49310741804306668916},
        {1.0, 0.94608307036718301494},
        {2.0, 1.6054129768026948486},
        {3.9, 1.7765013604478054387},
        {4.1, 1.7387436264917689258},
        {6.0, 1.4246875512805065358},
        {10.0, 1.6583475942188740493},
        {20.0, 1.5482417010434398402},
        {35.0, 1.5969222045083056254},
        {49.5, 1.5565236242365221802},
        {50.0, 1.5516170724859358947},
        {50.26548245743669, 1.5509176328038292981},
    };
    for (const Case& c : cases) {
        // The tolerance is absolute. Doubles between 1 and 2 lie 2.2e-16 apart, so 8e-16 leaves
        // between three and four steps there.
        EXPECT_NEAR(sineIntegral(c.x), c.si, 4e-16 * 2.0) << "x = " << c.x;
        // The integral is odd, so a negative argument must only flip the sign.
        EXPECT_NEAR(sineIntegral(-c.x), -c.si, 4e-16 * 2.0) << "x = " << -c.x;
    }
    EXPECT_EQ(sineIntegral(0.0), 0.0);
}

TEST(WavetableMathTest, BesselAndKaiserWindow) {
    EXPECT_EQ(besselI0(0.0), 1.0);
    EXPECT_NEAR(besselI0(1.0), 1.2660658777520083356, 1e-15);
    // Dividing by the reference makes the tolerance relative. Doubles near 67 lie 1.4e-14 apart,
    // so an absolute 1e-15 would demand an exact match.
    EXPECT_NEAR(besselI0(6.0) / 67.234406976477975326, 1.0, 1e-15);
    // 12.26526 is 0.1102 * (120 - 8.7), the Kaiser shape parameter for 120 dB, and so the same
    // argument as in the window check below.
    EXPECT_NEAR(besselI0(12.26526) / 24430.401856949063293, 1.0, 1e-14);
    EXPECT_EQ(residualWindow(0.0), 1.0);
    // The window does not reach zero at its edge: 1 / 24430 leaves about 4.1e-5 at 16. Only beyond
    // the edge is it exactly 0.
    EXPECT_EQ(residualWindow(16.0), 1.0 / besselI0(0.1102 * (120.0 - 8.7)));
    EXPECT_EQ(residualWindow(16.5), 0.0);
    EXPECT_DOUBLE_EQ(residualWindow(-5.0), residualWindow(5.0));
}

// The telling rows of both residual tables (values and slopes as stored), plus
// further rows from an arbitrary-precision evaluation of the same rule.
TEST_F(WavetableTest, ResidualTablesMatchTheirRowsExactly) {
    struct Row {
        int index;
        float step;
        float stepSlope;
        float ramp;
        float rampSlope;
    };
    // Nine significant digits identify a float uniquely, so these literals can be compared for
    // equality. Value plus slope leads to the next row: -0.5 + 0.0039063911 gives -0.4960936, the
    // value at index 1. In row 4095 the slope is the negated value, so the last interval runs down
    // to zero.
    const Row rows[] = {
        {0, -0.5f, 0.0039063911f, 0.101321183f, -0.00194553041f},
        {1, -0.496093601f, 0.00390653731f, 0.0993756503f, -0.00193033903f},
        {128, -0.0633083731f, 0.00246837107f, -0.0316541865f, -0.000239608911f},
        {256, 0.0874569565f, -2.31797421e-05f, -0.011562543f, 0.000343639113f},
        {512, -0.0443099439f, 1.95002449e-05f, 0.00377957663f, -0.000174385699f},
        {777, 0.0265705474f, -5.31754922e-05f, -0.000711289758f, 0.000104054066f},
        {1500, -0.00670358958f, -3.20284707e-05f, 0.00125543878f, -2.76469218e-05f},
        {2048, -0.00262785098f, 4.51962842e-06f, 6.55588519e-05f, -1.03557159e-05f},
        {3000, -0.000128749874f, -1.58885098e-06f, 5.3777112e-05f, -6.67591848e-07f},
        {3500, -1.41429091e-05f, -2.35230289e-07f, 8.01387887e-06f, -9.17453704e-08f},
        {3967, 4.4695188e-08f, -1.70097376e-08f, 4.33076281e-07f, -3.95179978e-09f},
        {4000, -3.53724317e-07f, -7.15143944e-09f, 2.90196283e-07f, -4.45081305e-09f},
        {4095, -2.63762274e-07f, 2.63762274e-07f, 4.35815206e-09f, -4.35815206e-09f},
    };
    for (const Row& row : rows) {
        // Adds the table index to the message of any check that fails in this pass.
        SCOPED_TRACE(row.index);
        EXPECT_EQ(StepResidualTable::value(row.index), row.step);
        EXPECT_EQ(StepResidualTable::slope(row.index), row.stepSlope);
        EXPECT_EQ(RampResidualTable::value(row.index), row.ramp);
        EXPECT_EQ(RampResidualTable::slope(row.index), row.rampSlope);
    }
    EXPECT_FLOAT_EQ(RampResidualTable::value(0), float(1.0 / (pi * pi)));
}

TEST_F(WavetableTest, ResidualTablesInterpolateAndEndTowardsZero) {
    // A whole index has no fraction, so the stored value must come back unchanged.
    EXPECT_EQ(StepResidualTable::read(128.0f), StepResidualTable::value(128));
    // Half a slope is added here: -0.0633084 + 0.5 * 0.0024684 = -0.0620742.
    EXPECT_FLOAT_EQ(StepResidualTable::read(128.5f),
                    StepResidualTable::value(128) + 0.5f * StepResidualTable::slope(128));
    // With a last slope of -value, three quarters of the way leaves value - 0.75 * value, a
    // quarter of it.
    EXPECT_FLOAT_EQ(RampResidualTable::read(4095.75f),
                    0.25f * RampResidualTable::value(RampResidualTable::size - 1));
    // Every slope but the last is the difference of neighbours to rounding.
    for (int i = 0; i + 1 < StepResidualTable::size; ++i) {
        // ASSERT stops at the first bad index instead of printing thousands of failures.
        ASSERT_NEAR(StepResidualTable::value(i) + StepResidualTable::slope(i),
                    StepResidualTable::value(i + 1), 1e-7f)
            << i;
        ASSERT_NEAR(RampResidualTable::value(i) + RampResidualTable::slope(i),
                    RampResidualTable::value(i + 1), 1e-7f)
            << i;
    }
}

TEST_F(WavetableTest, SawTablesHoldExactlyTheirHarmonics) {
    const SawWavetable& first = SawWavetableSet::entry(0);
    ASSERT_EQ(first.length(), 1252);
    EXPECT_EQ(first.lengthAsFloat(), 1252.0f);
    // The stride of 37 samples 34 entries. The expected value is computed in double and rounded to
    // float once; equality therefore also pins the order of the arithmetic.
    for (int i = 0; i < first.length(); i += 37)
        EXPECT_EQ(first.samples[i],
                  float(0.3183098861837907 * std::sin(double(i) * 6.283185307179586 / 1252.0)))
            << i;
    EXPECT_EQ(first.samples[0], 0.0f);

    for (int j = 0; j < SawWavetableSet::tableCount; ++j) {
        const SawWavetable& table = SawWavetableSet::entry(j);
        // Comparing addresses shows that n harmonics select entry n - 1 itself, not merely a table
        // with equal contents.
        EXPECT_EQ(&table, &SawWavetableSet::forHarmonics(j + 1));
        for (int k = 1; k <= 10; ++k) {
            const Harmonic h = harmonicOf(table, k);
            // Table 2, for example, must hold 0.3183, 0.1592 and 0.1061 for k = 1 to 3 and nothing
            // from k = 4 on.
            const double expected = k <= j + 1 ? 1.0 / (pi * k) : 0.0;
            EXPECT_NEAR(h.sine, expected, tolerance::kFloatRounding)
                << "table " << j << " harmonic " << k;
            EXPECT_NEAR(h.cosine, 0.0, tolerance::kFloatRounding)
                << "table " << j << " harmonic " << k;
        }
    }
    // A length of 1252 divides by four, so entry 313 sits exactly on the crest of the sine and the
    // stored peak is the full 1 / pi.
    EXPECT_FLOAT_EQ(peakOf(SawWavetableSet::entry(0)), float(1.0 / pi));
    // Eight harmonics overshoot the 0.5 that the complete series tends to.
    EXPECT_NEAR(peakOf(SawWavetableSet::entry(7)), 0.533f, 0.001f);
    // Phase 0.25 lands on entry 313 of the 5-harmonic table.
    EXPECT_NEAR(SawWavetableSet::forHarmonics(5).read(0.25f), (1.0 - 1.0 / 3.0 + 1.0 / 5.0) / pi,
                tolerance::kFloatRounding);
    // 0.25 * 1252 is exactly 313, so no share of the delta is added.
    EXPECT_EQ(SawWavetableSet::forHarmonics(5).read(0.25f),
              SawWavetableSet::forHarmonics(5).samples[313]);
}

TEST_F(WavetableTest, TriangleTablesHoldTheOddHarmonics) {
    const TriangleWavetable& first = TriangleWavetableSet::entry(0);
    ASSERT_EQ(first.length(), 728);
    // All cosines are 1 at phase 0, so the first sample is the sum of the amplitudes, here the
    // single 4 / (3 pi).
    EXPECT_EQ(first.samples[0], float(1.3333333333333333 * 0.3183098861837907));
    EXPECT_NEAR(first.samples[0], 0.4244f, 0.00005f);
    EXPECT_EQ(first.samples[364], -first.samples[0]);

    for (int j = 0; j < TriangleWavetableSet::tableCount; ++j) {
        const TriangleWavetable& table = TriangleWavetableSet::entry(j);
        for (int k = 1; k <= 18; ++k) {
            const Harmonic h = harmonicOf(table, k);
            // Entry j ends at harmonic 2j + 1: entry 2 holds 1, 3 and 5. Even harmonics must be
            // absent from every table.
            const bool present = k % 2 == 1 && k <= 2 * j + 1;
            const double expected = present ? (4.0 / 3.0) / pi / double(k * k) : 0.0;
            EXPECT_NEAR(h.cosine, expected, tolerance::kFloatRounding)
                << "table " << j << " harmonic " << k;
            EXPECT_NEAR(h.sine, 0.0, tolerance::kFloatRounding)
                << "table " << j << " harmonic " << k;
        }
    }
    // An even count adds nothing to the odd count below it, so both share entry (harmonics - 1) /
    // 2 in whole numbers: 15 and 16 give 7. The peak lies at phase 0, for three harmonics 0.4244 *
    // (1 + 1/9) = 0.4716.
    const struct {
        int harmonics;
        int entry;
        float peak;
    } peaks[] = {
        {1, 0, 0.4244f}, {2, 0, 0.4244f}, {3, 1, 0.4716f}, {15, 7, 0.5104f}, {16, 7, 0.5104f}};
    for (const auto& p : peaks) {
        EXPECT_EQ(&TriangleWavetableSet::forHarmonics(p.harmonics),
                  &TriangleWavetableSet::entry(p.entry));
        EXPECT_NEAR(peakOf(TriangleWavetableSet::forHarmonics(p.harmonics)), p.peak, 0.0001f)
            << p.harmonics;
    }
}

TEST_F(WavetableTest, DeltasInterpolateAndCloseTheCycle) {
    // An ASSERT in here leaves only the lambda, so the remaining tables are still checked.
    auto check = [](const auto& table) {
        const int last = table.length() - 1;
        // The last delta leads back to sample 0, which lets a read in the last interval wrap
        // without an extra entry.
        EXPECT_EQ(table.samples[last] + table.deltas[last], table.samples[0]);
        for (int i = 0; i < last; ++i)
            ASSERT_EQ(table.deltas[i], table.samples[i + 1] - table.samples[i]) << i;
        // Halfway between two entries of the last interval.
        const float x = (float(last) + 0.5f) / table.lengthAsFloat();
        // Multiplying back repeats the rounding of the division, so the fraction is taken from the
        // position that x really stands for.
        const float q = x * table.lengthAsFloat();
        EXPECT_EQ(table.read(x), table.samples[last] + (q - float(last)) * table.deltas[last]);
    };
    for (int j = 0; j < 8; ++j) {
        check(SawWavetableSet::entry(j));
        check(TriangleWavetableSet::entry(j));
    }
    // The largest phase below 1 still reads inside the table.
    const float justBelowOne = std::nextafter(1.0f, 0.0f);
    // The product, about 1251.99993, lies between the floats 1251.99988 and 1252 and rounds to the
    // lower one. Rounding up would index one entry past the end.
    EXPECT_LT(int(justBelowOne * SawWavetableSet::entry(7).lengthAsFloat()), 1252);
    EXPECT_LT(int(justBelowOne * TriangleWavetableSet::entry(7).lengthAsFloat()), 728);
}

TEST_F(WavetableTest, BuildingTwiceChangesNothing) {
    ASSERT_TRUE(oscillatorTablesBuilt());
    const float before = SawWavetableSet::entry(3).samples[100];
    buildOscillatorTables();
    EXPECT_EQ(SawWavetableSet::entry(3).samples[100], before);
    // The suite setup does not run again, so tests that follow this one depend on the tables
    // surviving this call.
    freeOscillatorTables();  // releases nothing: the tables stay readable
    EXPECT_EQ(SawWavetableSet::entry(3).samples[100], before);
    EXPECT_EQ(StepResidualTable::value(0), -0.5f);
}
