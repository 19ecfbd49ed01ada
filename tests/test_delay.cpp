// The stereo delay effect and its signal modules: the delay line's timing,
// limits and gliding read, the feedback cycle (straight and crossed),
// overdrive, the cut filters, the output mixer's gains and soft limit, tempo
// sync, diffusion, modulation, and the rules that stop pulling a silent path.

#include "engine/effect/CutFilter.h"
#include "engine/effect/CutFilterCoefficients.h"
#include "engine/effect/DelayEffect.h"
#include "engine/effect/DelayInputStage.h"
#include "engine/effect/DelayLine.h"
#include "engine/effect/DelayModLfo.h"
#include "engine/effect/DelayOverdrive.h"
#include "engine/effect/DelaySyncTimeTable.h"
#include "engine/effect/DelayTimeDifference.h"
#include "engine/effect/DelayTimeSum.h"
#include "engine/effect/EffectOutputMixer.h"
#include "engine/effect/FeedbackMixer.h"
#include "engine/framework/FastMath.h"
#include "engine/framework/SynthContext.h"
#include "engine/framework/ValueScale.h"

#include "tests/support/StandInModules.h"
#include "tests/support/TestSignals.h"
#include "tests/support/Tolerances.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <vector>

namespace {

constexpr int kFrames = 64;
constexpr float kRate = 44100.0f;

// The script ends with the pulse itself; tests that render past it count on the source giving
// zeros from there on.
std::vector<float> impulse(std::size_t at = 0, float height = 1.0f) {
    std::vector<float> signal(at + 1, 0.0f);
    signal[at] = height;
    return signal;
}

using test_signals::sine;

// Energy centroid of the strongest peak in [from, to), within +-radius.
double echoPosition(const std::vector<float>& x, std::size_t from, std::size_t to, int radius = 6) {
    std::size_t peak = from;
    for (std::size_t i = from; i < to && i < x.size(); ++i)
        if (std::fabs(x[i]) > std::fabs(x[peak])) peak = i;
    double weight = 0.0, moment = 0.0;
    for (long i = static_cast<long>(peak) - radius; i <= static_cast<long>(peak) + radius; ++i) {
        if (i < 0 || i >= static_cast<long>(x.size())) continue;
        // Weighting with the square rather than the value keeps signs from cancelling. Two equal
        // halves at 99 and 100 weigh 0.25 each, giving 49.75 / 0.5 = 99.5.
        const double e =
            static_cast<double>(x[static_cast<std::size_t>(i)]) * x[static_cast<std::size_t>(i)];
        weight += e;
        moment += e * static_cast<double>(i);
    }
    // A window without energy gives -1, which no expected position comes near, so a lost echo
    // fails the test instead of dividing by zero.
    return weight > 0.0 ? moment / weight : -1.0;
}

double windowSum(const std::vector<float>& x, double centre, int radius) {
    // Signed sum, not energy: an impulse that interpolation has spread over several samples still
    // adds up to its full height, which makes this the measure for echo level while echoPosition
    // measures time.
    double sum = 0.0;
    const long c = std::lround(centre);
    for (long i = c - radius; i <= c + radius; ++i)
        if (i >= 0 && i < static_cast<long>(x.size())) sum += x[static_cast<std::size_t>(i)];
    return sum;
}

using test_signals::peakOf;

// Seconds that the line turns into this many samples.
float secondsFor(double samples, float rate = kRate) {
    return static_cast<float>(samples / static_cast<double>(rate));
}

// Delay line ------------------------------------------------------------------

// A line reading a scripted source at a fixed time.
struct LineRig {
    LineRig() {
        line.setInput0(&source);
        line.setInput1(&time);
    }

    std::vector<float> run(int blocks) {
        std::vector<float> out;
        for (int b = 0; b < blocks; ++b) {
            // The tick must rise by exactly one per block. The line takes a gap as a missed block
            // and starts cleared, which would wipe the signal under test.
            line.update(++tick);
            out.insert(out.end(), line.samples(), line.samples() + kFrames);
        }
        return out;
    }

    // Declared first because the modules below are built from its address: members are constructed
    // in this order and destroyed in reverse, so the context outlives them.
    SynthContext context;
    ScriptedAudioModule source{&context};
    FixedValueModule time{&context};
    DelayLine line{&context};
    std::uint32_t tick = 0;
};

TEST(DelayLine, MemorySizeFollowsTheSampleRateAndNeverChangesWhileRendering) {
    LineRig rig;
    // The size is two seconds of samples rounded up to whole blocks, plus two blocks: 88200 / 64
    // rounds up to 1379, and 1379 + 2 = 1381. At 48000 Hz 96000 / 64 is 1500, giving 1502.
    EXPECT_EQ(rig.line.memorySize(), 1381 * kFrames);
    EXPECT_EQ(rig.line.memorySize(), 88384);
    EXPECT_DOUBLE_EQ(rig.line.maxDelaySamples(), 88200.0);
    const float* memory = rig.line.memoryData();
    rig.source.hold(0.5f);
    rig.time.setValue(1.0f);
    rig.run(50);
    EXPECT_EQ(rig.line.memoryData(), memory);

    rig.context.setSampleRate(48000.0f);
    EXPECT_EQ(rig.line.memorySize(), 1502 * kFrames);
    EXPECT_DOUBLE_EQ(rig.line.maxDelaySamples(), 96000.0);
    for (int i = 0; i < rig.line.memorySize(); ++i)
        ASSERT_EQ(rig.line.memoryData()[i], 0.0f) << "a rate change clears the line";
    // A negative previous delay marks a line that has no read position yet, so the next block has
    // nothing to glide from.
    EXPECT_LT(rig.line.previousDelaySamples(), 0.0);
}

TEST(DelayLine, ConstantDelayOfAWholeNumberOfSamplesSplitsAnImpulseInHalves) {
    LineRig rig;
    rig.source.play(impulse());
    rig.time.setValue(secondsFor(100.0));
    const std::vector<float> out = rig.run(4);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // The spline reads evenly between two neighbours, so a delay of 100 samples puts 0.5 on
        // sample 99 and 0.5 on sample 100. The centroid is 99.5, half a sample before the set
        // time.
        const float expected = (i == 99 || i == 100) ? 0.5f : 0.0f;
        ASSERT_NEAR(out[i], expected, tolerance::kAccumulatedRounding) << "sample " << i;
    }
}

TEST(DelayLine, DelayIsLimitedToThreeSamplesAndTheMaximumTime) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The first tap is the limited delay minus one: the minimum of 3 samples gives 2, the maximum
    // of 88200 gives 88199. NaN ends at the minimum, like a negative time.
    struct Case {
        const char* name;
        float seconds;
        std::size_t firstTap;  // the impulse lands on firstTap and firstTap + 1
    } cases[] = {
        {"0 s", 0.0f, 2},       {"one sample", secondsFor(1.0), 2},
        {"negative", -1.0f, 2}, {"NaN", nan, 2},
        {"5 s", 5.0f, 88199},   {"2 s", 2.0f, 88199},
    };
    for (const Case& c : cases) {
        LineRig rig;
        rig.source.play(impulse());
        rig.time.setValue(c.seconds);
        // 88200 / 64 is 1378 in integer division, so this renders 1381 blocks or 88384 samples,
        // enough to hold the second tap at 88200.
        const std::vector<float> out = rig.run(88200 / kFrames + 3);
        EXPECT_NEAR(out[c.firstTap], 0.5f, 1e-4f) << c.name;
        EXPECT_NEAR(out[c.firstTap + 1], 0.5f, 1e-4f) << c.name;
        double total = 0.0;
        for (float x : out) total += x;
        EXPECT_NEAR(total, 1.0, 1e-4) << c.name << ": nothing else";
    }
}

TEST(DelayLine, ReadPositionGlidesHoldsAndJumps) {
    // Within a block the delay moves in a straight line to its new value, so the read advances 1 -
    // (to - from) / 64 per sample: 968 gives 1 + 32 / 64 = 1.5. The step is not allowed below 0;
    // 3000 would give -30.25, so the read stands still for the block and then jumps.
    struct Case {
        const char* name;
        double from, to;
        double step;
    } cases[] = {
        {"shorter by a block: twice the speed", 1000.0, 936.0, 2.0},
        {"longer by a block: stands still", 1000.0, 1064.0, 0.0},
        {"much longer: holds, then jumps", 1000.0, 3000.0, 0.0},
        {"slightly shorter", 1000.0, 968.0, 1.5},
        {"unchanged", 1000.0, 1000.0, 1.0},
    };
    for (const Case& c : cases) {
        LineRig rig;
        std::vector<float> ramp(200 * kFrames);
        // Each sample holds its own index, so the difference between two outputs is the read speed
        // and the output itself the read position.
        for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i);
        rig.source.play(ramp);
        // Exact sample counts: at 32768 Hz these times are exact floats.
        rig.context.setSampleRate(32768.0f);
        rig.time.setValue(static_cast<float>(c.from / 32768.0));
        // 100 blocks write 6400 samples, more than the longest delay of 3000, so the jump lands on
        // the ramp and not on cleared memory.
        const int warmUp = 100;
        rig.run(warmUp);
        rig.time.setValue(static_cast<float>(c.to / 32768.0));
        const std::vector<float> block = rig.run(1);
        for (int k = 1; k < kFrames; ++k)
            ASSERT_NEAR(block[k] - block[k - 1], c.step, 1e-3) << c.name << ", sample " << k;
        // The block after: the read stands at the new delay exactly, and the
        // spline of a ramp reads half a sample late.
        const std::vector<float> after = rig.run(1);
        const double written = (warmUp + 1.0) * kFrames;  // first sample written in that block
        EXPECT_NEAR(after[0], written - c.to + 0.5, 1e-3) << c.name;
        EXPECT_NEAR(after[1] - after[0], 1.0, 1e-3) << c.name;
    }
}

TEST(DelayLine, ALineThatMissedABlockStartsCleared) {
    LineRig rig;
    rig.source.hold(1.0f);
    rig.time.setValue(secondsFor(100.0));
    std::vector<float> out = rig.run(10);
    EXPECT_NEAR(out.back(), 1.0f, tolerance::kFloatRounding);
    // The next update then comes two ticks after the last. With 100 samples of delay the restarted
    // line gives a full block of zeros, and the input is back by the end of the third block.
    ++rig.tick;  // a block in which the line is not pulled
    out = rig.run(1);
    for (int k = 0; k < kFrames; ++k) ASSERT_EQ(out[k], 0.0f) << "sample " << k;
    out = rig.run(2);
    EXPECT_NEAR(out.back(), 1.0f, tolerance::kFloatRounding);
}

// Feedback cycle ---------------------------------------------------------------

TEST(FeedbackMixer, EchoesRecirculateOneBlockLaterEachRound) {
    SynthContext context;
    ScriptedAudioModule source(&context);
    FixedValueModule amount(&context, 0.5f);
    FixedValueModule time(&context, secondsFor(300.0));
    FeedbackMixer mixer(&context);
    DelayLine line(&context);
    mixer.setInput0(&source);
    mixer.setInput1(&line);  // the cycle: line -> mixer -> line
    mixer.setInput2(&amount);
    line.setInput0(&mixer);
    line.setInput1(&time);
    source.play(impulse());
    std::vector<float> out;
    // Updating the line pulls the mixer, which in turn reads the line while its new block is not
    // ready yet. It gets the previous block, so the feedback adds 64 samples to each round.
    for (std::uint32_t tick = 1; tick <= 30; ++tick) {
        line.update(tick);
        out.insert(out.end(), line.samples(), line.samples() + kFrames);
    }
    const double d = 300.0;
    // The input passes the line once without the extra block, so the echoes fall at 300, 664, 1028
    // and 1392; 30 blocks hold 1920 samples and cover them.
    const double expected[] = {d, 2 * d + kFrames, 3 * d + 2 * kFrames, 4 * d + 3 * kFrames};
    double height = 1.0;
    double passes = 1.0;
    for (double at : expected) {
        EXPECT_NEAR(windowSum(out, at, 6), height, 1e-4) << "echo at " << at;
        // Each pass through the line's spline moves the centroid half a
        // sample early.
        EXPECT_NEAR(
            echoPosition(out, static_cast<std::size_t>(at) - 20, static_cast<std::size_t>(at) + 20),
            at - 0.5 * passes, 0.1)
            << "echo at " << at;
        height *= 0.5;
        passes += 1.0;
    }
    EXPECT_NEAR(windowSum(out, 1.5 * d, 100), 0.0, tolerance::kFloatRounding)
        << "nothing between the echoes";
}

TEST(FeedbackMixer, FeedbackWithinOffLevelDoesNotPullTheCutFilter) {
    // The limit of 1e-5 is inclusive and applies to the magnitude. nextafter gives the smallest
    // float above it, which must already pull the fed-back input, as must the negative -0.5.
    struct Case {
        float amount;
        bool pulls;
    } cases[] = {
        {1e-5f, false}, {-1e-5f, false}, {0.0f, false}, {std::nextafter(1e-5f, 1.0f), true},
        {-0.5f, true},
    };
    for (const Case& c : cases) {
        SynthContext context;
        ConstantAudioModule in(&context, 0.25f);
        ConstantAudioModule fed(&context, 2.0f);
        FixedValueModule amount(&context, c.amount);
        FeedbackMixer mixer(&context);
        mixer.setInput0(&in);
        mixer.setInput1(&fed);
        mixer.setInput2(&amount);
        mixer.update(1);
        mixer.update(2);
        EXPECT_EQ(fed.processCount() > 0, c.pulls) << "amount " << c.amount;
        if (!c.pulls) {
            // Switched-off feedback must be left out of the sum altogether. Comparing with exactly
            // 0.25 would expose even a product as small as 1e-5 * 2.
            EXPECT_EQ(mixer.samples()[kFrames - 1], 0.25f) << "amount " << c.amount;
        }
    }
}

TEST(FeedbackMixer, AmountRampsAcrossTheBlockAndRampsOutOnceAfterSwitchingOff) {
    SynthContext context;
    ConstantAudioModule in(&context, 0.25f);
    ConstantAudioModule fed(&context, 2.0f);
    FixedValueModule amount(&context, 0.5f);
    FeedbackMixer mixer(&context);
    mixer.setInput0(&in);
    mixer.setInput1(&fed);
    mixer.setInput2(&amount);
    mixer.update(1);
    // The amount starts at 0 and reaches its target on the last sample: sample i uses 0.5 * (i +
    // 1) / 64, so the first output is 0.0078125 * 2 + 0.25 = 0.265625.
    for (int i = 0; i < kFrames; ++i)
        ASSERT_FLOAT_EQ(mixer.samples()[i],
                        0.5f * static_cast<float>(i + 1) / kFrames * 2.0f + 0.25f);
    amount.setValue(0.0f);
    // Although the new amount is 0, this block still has to pull the fed-back input, since the
    // ramp starts from the previous 0.5. Sample 0 is 0.4921875 * 2 + 0.25 = 1.234375. In the
    // following block both ends of the ramp are 0 and the pull stops.
    mixer.update(2);
    EXPECT_FLOAT_EQ(mixer.samples()[0], (0.5f - 0.5f / kFrames) * 2.0f + 0.25f);
    EXPECT_FLOAT_EQ(mixer.samples()[kFrames - 1], 0.25f);
    const int pulls = fed.processCount();
    mixer.update(3);
    EXPECT_EQ(fed.processCount(), pulls);
}

// Overdrive --------------------------------------------------------------------

TEST(DelayOverdrive, SaturatesAboveDriveOneAndStaysNearlyTransparentBelow) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The gain is the drive, at least 0.01, with NaN taken as that minimum. Below drive 1 the
    // output is scaled by 1 / g, so quiet signals keep their level: drive 0.5 with input 1 gives 2
    // * 0.5 / 1.5 = 0.667. From drive 1 on k is 1 and the gain pushes into the curve: drive 4 with
    // input 0.25 gives 0.5.
    struct Case {
        float drive;
        float g, k;  // x = g * in, out = k * x / (1 + |x|)
    } cases[] = {
        {0.5f, 0.5f, 2.0f},      {4.0f, 4.0f, 1.0f},   {1.0f, 1.0f, 1.0f},
        {0.001f, 0.01f, 100.0f}, {nan, 0.01f, 100.0f}, {10.0f, 10.0f, 1.0f},
    };
    const float inputs[] = {0.0f, 0.25f, -0.25f, 1.0f, -3.0f, 100.0f};
    for (const Case& c : cases) {
        SynthContext context;
        ScriptedAudioModule in(&context);
        std::vector<float> script(kFrames, 0.0f);
        for (int i = 0; i < 6; ++i) script[static_cast<std::size_t>(i)] = inputs[i];
        in.play(script);
        FixedValueModule drive(&context, c.drive);
        DelayOverdrive overdrive(&context);
        overdrive.setInput0(&in);
        overdrive.setInput1(&drive);
        overdrive.update(1);
        for (int i = 0; i < 6; ++i) {
            const float x = c.g * inputs[i];
            EXPECT_FLOAT_EQ(overdrive.samples()[i], c.k * x / (1.0f + std::fabs(x)))
                << "drive " << c.drive << " input " << inputs[i];
        }
        for (int i = 0; i < 6; ++i)
            EXPECT_LT(std::fabs(overdrive.samples()[i]), c.drive >= 1.0f ? 1.0f : 100.0f);
    }
}

// Cut filters ------------------------------------------------------------------

struct CoefficientRig {
    explicit CoefficientRig(float rate = kRate) {
        context.setSampleRate(rate);
        coefficients.setInput0(&high);
        coefficients.setInput1(&low);
    }
    // Hands out a reference to the module's own record, not a copy. A caller that keeps it sees
    // the values of later updates; take a copy to compare old and new coefficients.
    const CutFilterCoefficients::Record& compute(float highHz, float lowHz) {
        high.setValue(highHz);
        low.setValue(lowHz);
        coefficients.update(++tick);
        return coefficients.coefficients();
    }

    SynthContext context;
    FixedValueModule high{&context};
    FixedValueModule low{&context};
    CutFilterCoefficients coefficients{&context};
    std::uint32_t tick = 0;
};

TEST(CutFilterCoefficients, FollowTheFormulaWithLimitedRatiosAndReportChanges) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The ratios are frequency over sample rate, raised to at least 1 Hz and capped at 0.49: 20000
    // / 32000 = 0.625 becomes 0.49. The two cuts are limited independently, so a low cut above the
    // high cut is kept as given.
    struct Case {
        const char* name;
        float rate, high, low;
        float highRatio, lowRatio;  // after the limits
    } cases[] = {
        {"20000 Hz at 44100", 44100.0f, 20000.0f, 20.0f, 20000.0f / 44100.0f, 20.0f / 44100.0f},
        {"20000 Hz at 32000 is limited", 32000.0f, 20000.0f, 20.0f, 0.49f, 20.0f / 32000.0f},
        {"zero and NaN read as 1 Hz", 44100.0f, 0.0f, nan, 1.0f / 44100.0f, 1.0f / 44100.0f},
        {"low cut above the high cut", 44100.0f, 500.0f, 8000.0f, 500.0f / 44100.0f,
         8000.0f / 44100.0f},
    };
    for (const Case& c : cases) {
        CoefficientRig rig(c.rate);
        const CutFilterCoefficients::Record& r = rig.compute(c.high, c.low);
        // fastTan takes its argument in units of pi, as the comparison with std::tan below shows.
        // Halving the ratio puts the corner at half the given frequency.
        const float tH = fastTan(0.5f * c.highRatio);
        const float tL = fastTan(0.5f * c.lowRatio);
        const float gH = tH / (1.0f + tH);
        const float uL = 1.0f / (1.0f + tL);
        EXPECT_FLOAT_EQ(r.a, gH * uL) << c.name;
        EXPECT_FLOAT_EQ(r.bH, 1.0f - 2.0f * gH) << c.name;
        EXPECT_FLOAT_EQ(r.bL, 2.0f * uL - 1.0f) << c.name;
        EXPECT_EQ(r.changed, 1.0f) << c.name;
        // The same in exact arithmetic, within the table's accuracy.
        EXPECT_NEAR(tH, std::tan(M_PI * 0.5 * c.highRatio), 2e-3 * (1.0 + tH)) << c.name;
        rig.coefficients.update(++rig.tick);
        EXPECT_EQ(r.changed, 0.0f) << c.name << ": unchanged frequencies";
        EXPECT_FLOAT_EQ(r.a, gH * uL) << c.name << ": the coefficients stay";
    }
}

TEST(CutFilterCoefficients, RecomputeAfterAResetAndARateChange) {
    CoefficientRig rig;
    const float at44100 = rig.compute(8000.0f, 100.0f).a;
    rig.coefficients.update(++rig.tick);
    EXPECT_EQ(rig.coefficients.coefficients().changed, 0.0f);
    // The reset zeroes the record and drops the remembered inputs: the next update must compute
    // again although neither frequency has moved.
    rig.coefficients.reset(++rig.tick);
    EXPECT_EQ(rig.coefficients.coefficients().a, 0.0f);
    rig.coefficients.update(++rig.tick);
    EXPECT_EQ(rig.coefficients.coefficients().changed, 1.0f);
    // An update with nothing new first brings the flag back to 0, so the 1 found after the rate
    // change comes from that change.
    rig.coefficients.update(++rig.tick);
    rig.context.setSampleRate(96000.0f);
    rig.coefficients.update(++rig.tick);
    EXPECT_EQ(rig.coefficients.coefficients().changed, 1.0f);
    EXPECT_LT(rig.coefficients.coefficients().a, at44100) << "lower ratios at the higher rate";
}

// The gain of a sine through the cut filters once settled.
double cutGain(float highHz, float lowHz, double hz) {
    SynthContext context;
    ScriptedAudioModule in(&context);
    FixedValueModule high(&context, highHz);
    FixedValueModule low(&context, lowHz);
    CutFilterCoefficients coefficients(&context);
    CutFilter filter(&context);
    coefficients.setInput0(&high);
    coefficients.setInput1(&low);
    filter.setInput0(&in);
    filter.setInput1(&coefficients);
    const int blocks = 400;
    in.play(sine(hz, kRate, 1.0, static_cast<std::size_t>(blocks * kFrames)));
    std::vector<float> out;
    for (int b = 1; b <= blocks; ++b) {
        filter.update(static_cast<std::uint32_t>(b));
        out.insert(out.end(), filter.samples(), filter.samples() + kFrames);
    }
    double energy = 0.0;
    const std::size_t from = out.size() / 2;
    for (std::size_t i = from; i < out.size(); ++i) energy += static_cast<double>(out[i]) * out[i];
    // A sine of amplitude A has a mean square of A squared / 2, so doubling it before the root
    // gives the amplitude, and with a unit input that is the gain.
    return std::sqrt(2.0 * energy / static_cast<double>(out.size() - from));
}

// Bilinear one-pole lowpass and highpass with the corners at half the given
// frequencies (each ratio limited to 0.49 first).
double bilinearGain(float highHz, float lowHz, double hz) {
    // The corner is warped with the same tangent as the test frequency. At 4000 Hz and a high cut
    // of 8000 both tangents are equal, h is 1 and the lowpass gives 1 / sqrt(2).
    const auto warped = [](double f) { return std::tan(M_PI * 0.5 * std::min(0.49, f / kRate)); };
    const double t = std::tan(M_PI * hz / kRate);
    const double h = t / warped(highHz), l = t / warped(lowHz);
    return 1.0 / std::sqrt(1.0 + h * h) * l / std::sqrt(1.0 + l * l);
}

TEST(CutFilter, CornersLieAtHalfTheGivenFrequencies) {
    const double corner = std::sqrt(0.5);
    struct Case {
        const char* name;
        float high, low;
        double hz;
    } cases[] = {
        {"high cut 8000: -3 dB at 4000 Hz", 8000.0f, 100.0f, 4000.0},
        {"high cut 8000 at 200 Hz", 8000.0f, 100.0f, 200.0},
        {"high cut 2000: -3 dB at 1000 Hz", 2000.0f, 100.0f, 1000.0},
        {"low cut 2000: -3 dB at 1000 Hz", 22000.0f, 2000.0f, 1000.0},
        {"low cut 2000 at 8000 Hz", 22000.0f, 2000.0f, 8000.0},
        {"low cut 2000 at 50 Hz", 22000.0f, 2000.0f, 50.0},
        {"both at 20000: limited to 0.49", 20000.0f, 20.0f, 10000.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(cutGain(c.high, c.low, c.hz), bilinearGain(c.high, c.low, c.hz), 0.005)
            << c.name;
    EXPECT_NEAR(cutGain(8000.0f, 100.0f, 4000.0), corner, 0.005);  // the low cut takes 0.01 %
    EXPECT_NEAR(cutGain(22000.0f, 2000.0f, 1000.0), corner * bilinearGain(22000.0f, 1.0f, 1000.0),
                0.005);
}

TEST(CutFilter, NewCoefficientsRampInAndStateRestartsAfterAMissedBlock) {
    CoefficientRig rig;
    ConstantAudioModule in(&rig.context, 1.0f);
    CutFilter filter(&rig.context);
    filter.setInput0(&in);
    filter.setInput1(&rig.coefficients);
    rig.high.setValue(5000.0f);
    rig.low.setValue(20.0f);
    filter.update(1);
    // Taken as a copy because the record changes with later updates of the module.
    const CutFilterCoefficients::Record target = rig.coefficients.coefficients();
    // Ramp from 0: the first sample uses 1/64 of the new input gain.
    EXPECT_FLOAT_EQ(filter.samples()[0], target.a / kFrames);
    EXPECT_EQ(filter.coefficientA(), target.a);
    EXPECT_EQ(filter.coefficientBH(), target.bH);
    EXPECT_EQ(filter.coefficientBL(), target.bL);
    filter.update(2);
    EXPECT_NE(filter.stateLowpass(), 0.0f);
    const float settled = filter.samples()[kFrames - 1];

    // The coefficients have settled, so with empty state the first sample of a constant 1 is the
    // full input gain a, not a / 64 as in the very first block.
    filter.update(4);  // tick 3 missed: the state starts from zero
    EXPECT_FLOAT_EQ(filter.samples()[0], target.a);
    EXPECT_NE(filter.samples()[0], settled);

    filter.reset();
    EXPECT_EQ(filter.stateLowpass(), 0.0f);
    EXPECT_EQ(filter.stateHighpass(), 0.0f);
    EXPECT_EQ(filter.samples()[10], 0.0f);
    EXPECT_EQ(filter.coefficientA(), target.a) << "a reset keeps the coefficients";
}

// Output mixer -----------------------------------------------------------------

TEST(EffectOutputMixer, SoftLimitIsLinearToTheKneeAndTendsToFour) {
    struct Case {
        // Beyond the knee at 3.6 the excess e becomes 0.4 * e / (0.4 + e): 3.7 has e = 0.1, which
        // gives 0.08 and an output of 3.68. The limit is 3.6 + 0.4 = 4, and negative input mirrors
        // this.
        float x, y, tolerance;
    } cases[] = {
        {0.0f, 0.0f, 0.0f},           {3.6f, 3.6f, 0.0f},     {-3.6f, -3.6f, 0.0f},
        {3.7f, 3.68f, 1e-5f},         {-3.7f, -3.68f, 1e-5f}, {100.0f, 3.998347f, 1e-5f},
        {-100.0f, -3.998347f, 1e-5f}, {1e30f, 4.0f, 1e-6f},   {1.25f, 1.25f, 0.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(softLimit(c.x), c.y, c.tolerance) << "x = " << c.x;
    // Continuous with slope 1 at the knee, and never decreasing.
    EXPECT_NEAR((softLimit(3.6001f) - softLimit(3.5999f)) / 0.0002f, 1.0f, 1e-2f);
    float previous = softLimit(-50.0f);
    for (float x = -50.0f; x <= 50.0f; x += 0.01f) {
        const float y = softLimit(x);
        ASSERT_GE(y, previous) << "x = " << x;
        ASSERT_LT(std::fabs(y), 4.0f);
        previous = y;
    }
}

struct MixerRig {
    MixerRig() {
        mixer.setInput0(&dry);
        mixer.setInput1(&wet);
        mixer.setInput2(&volume);
        mixer.setInput3(&wetLevel);
    }
    const float* run() {
        mixer.update(++tick);
        return mixer.samples();
    }

    SynthContext context;
    ConstantAudioModule dry{&context, 1.0f};
    ConstantAudioModule wet{&context, 2.0f};
    FixedValueModule volume{&context, 1.0f};
    FixedValueModule wetLevel{&context, 0.5f};
    EffectOutputMixer mixer{&context};
    std::uint32_t tick = 0;
};

TEST(EffectOutputMixer, GainsRampToTheNewMix) {
    MixerRig rig;
    // The first block ramps from gains of 0; the second is steady and the starting point for the
    // ramp under test.
    rig.run();
    const float* out = rig.run();
    EXPECT_FLOAT_EQ(out[0], 0.5f * 1.0f + 0.5f * 2.0f);
    rig.wetLevel.setValue(0.7f);
    out = rig.run();
    for (int i = 0; i < kFrames; ++i) {
        const float t = static_cast<float>(i + 1) / kFrames;
        // Dry gain is volume * (1 - wet level) and wet gain volume * wet level. Both move
        // together: the last sample is 0.7 * 2 + 0.3 * 1 = 1.7.
        ASSERT_NEAR(out[i], (0.5f + 0.2f * t) * 2.0f + (0.5f - 0.2f * t) * 1.0f,
                    tolerance::kAccumulatedRounding)
            << "sample " << i;
    }
    EXPECT_FLOAT_EQ(rig.mixer.previousDryGain(), 0.3f);
    EXPECT_FLOAT_EQ(rig.mixer.previousWetGain(), 0.7f);
}

TEST(EffectOutputMixer, GainLimitsAndSilentPaths) {
    // The wet level is held within 0 to 1 and the volume to at least 0 before the gains are
    // formed. Volume 2 at full wet gives 2 * 2 = 4, an excess of 0.4 over the knee, so 3.6 + 0.2 =
    // 3.8. A path whose gain is 0 must not be pulled.
    struct Case {
        const char* name;
        float volume, wetLevel;
        bool pullsDry, pullsWet;
        float settled;  // dry 1, wet 2
    } cases[] = {
        {"dry only", 1.0f, 0.0f, true, false, 1.0f},
        {"wet only", 1.0f, 1.0f, false, true, 2.0f},
        {"wet level above 1 counts as 1", 0.5f, 3.0f, false, true, 1.0f},
        {"negative wet level counts as 0", 1.0f, -1.0f, true, false, 1.0f},
        {"negative volume counts as 0", -1.0f, 0.5f, false, false, 0.0f},
        {"volume 0", 0.0f, 0.5f, false, false, 0.0f},
        {"volume 2, half wet", 2.0f, 0.5f, true, true, 3.0f},
        {"volume 2, all wet, soft-limited", 2.0f, 1.0f, false, true, 3.8f},
    };
    for (const Case& c : cases) {
        MixerRig rig;
        rig.volume.setValue(c.volume);
        rig.wetLevel.setValue(c.wetLevel);
        rig.run();
        const int dryBefore = rig.dry.processCount(), wetBefore = rig.wet.processCount();
        const float* out = rig.run();
        EXPECT_EQ(rig.dry.processCount() > dryBefore, c.pullsDry) << c.name;
        EXPECT_EQ(rig.wet.processCount() > wetBefore, c.pullsWet) << c.name;
        EXPECT_NEAR(out[kFrames - 1], c.settled, tolerance::kFloatRounding) << c.name;
    }
}

TEST(EffectOutputMixer, SilentForTwoBlocksPullsNothing) {
    MixerRig rig;
    rig.run();
    rig.volume.setValue(0.0f);
    rig.run();  // ramps down, still pulls both
    // From here on both gains start and end the block at 0, so neither count may rise and the
    // output must be exactly 0.
    const int dry = rig.dry.processCount(), wet = rig.wet.processCount();
    const float* out = rig.run();
    EXPECT_EQ(rig.dry.processCount(), dry);
    EXPECT_EQ(rig.wet.processCount(), wet);
    for (int i = 0; i < kFrames; ++i) ASSERT_EQ(out[i], 0.0f);
}

// Small modules ----------------------------------------------------------------

TEST(DelayModules, InputStageTimeNodesAndModulationLfo) {
    SynthContext context;
    ConstantAudioModule voices(&context, 0.5f);
    DelayInputStage stage(&context);
    stage.setInput0(&voices);
    stage.update(1);
    EXPECT_EQ(stage.samples()[7], 0.5f + 1e-5f);

    DelayModLfo lfo(&context);
    EXPECT_EQ(lfo.speed(), 1.0f);
    EXPECT_EQ(lfo.amplitude(), 0.0f);
    lfo.setAmplitude(0.01f);
    // There are 44100 / 64 = 689.0625 blocks per second, so the sine is read at 0, 45, 90 degrees
    // and on: 0.01 * sin(45) = 0.0070711. The value is taken before the phase steps, hence the 0
    // in the first block.
    lfo.setSpeed(689.0625f / 8.0f);  // an eighth of a cycle per block
    DelayTimeSum left(&context);
    DelayTimeDifference right(&context);
    left.setInput0(&lfo);
    right.setInput0(&lfo);
    left.setOffset(0.25f);
    right.setOffset(0.5f);
    const float expected[] = {0.0f, 0.00707107f, 0.01f, 0.00707107f, 0.0f, -0.00707107f};
    for (std::uint32_t tick = 1; tick <= 6; ++tick) {
        left.update(tick);
        // Both nodes pull the same oscillator with the same tick, and it must step once per tick.
        // Stepping per caller would run it at double speed and put the two delay times out of
        // step.
        right.update(tick);
        EXPECT_NEAR(lfo.value(), expected[tick - 1], 2e-6f) << "block " << tick;
        EXPECT_FLOAT_EQ(left.value(), 0.25f + lfo.value());
        EXPECT_FLOAT_EQ(right.value(), 0.5f - lfo.value());
    }
    // The phase runs on through a reset pass; the step is at most half a cycle.
    const float phase = lfo.phase();
    lfo.reset(100);
    EXPECT_EQ(lfo.phase(), phase);
    // After six blocks the phase is 0.75. A step limited to 0.5 brings it to 1.25, which wraps to
    // 0.25.
    lfo.setSpeed(1e6f);
    lfo.update(101);
    EXPECT_FLOAT_EQ(lfo.phase(), phase + 0.5f >= 1.0f ? phase - 0.5f : phase + 0.5f);
    // A negative speed counts as 0, so the phase stands still instead of running backwards.
    lfo.setSpeed(-3.0f);
    const float still = lfo.phase();
    lfo.update(102);
    EXPECT_EQ(lfo.phase(), still);
}

TEST(DelaySyncTimeTable, EntriesAre240TimesTheNoteFraction) {
    // A whole note is four beats, so it lasts 240 / tempo seconds and an entry divided by the
    // tempo is the delay. Index 11 is 3/16: 240 * 3 / 16 = 45, or 0.375 s at 120 BPM. The list
    // rises steadily, with triplet and dotted values in between.
    const double fractions[] = {1.0 / 64, 1.0 / 48, 3.0 / 128, 1.0 / 32, 1.0 / 24, 3.0 / 64,
                                1.0 / 16, 1.0 / 12, 3.0 / 32,  1.0 / 8,  1.0 / 6,  3.0 / 16,
                                1.0 / 4,  1.0 / 3,  3.0 / 8,   1.0 / 2,  2.0 / 3,  3.0 / 4,
                                1.0,      4.0 / 3,  3.0 / 2,   2.0};
    for (int i = 0; i < DelaySyncTimeTable::length; ++i)
        EXPECT_FLOAT_EQ(DelaySyncTimeTable::entries[static_cast<std::size_t>(i)],
                        static_cast<float>(240.0 * fractions[i]))
            << "index " << i;
}

// The effect --------------------------------------------------------------------

struct EffectRig {
    // The reset sets the stamps to 0, so the first render with tick 1 follows on without a gap and
    // the lines do not take it as a missed block.
    EffectRig() { effect.reset(0); }

    // The wet path alone, nearly transparent: no feedback, drive 0.01, the
    // widest cut range.
    void cleanWet() {
        effect.setOutputVolume(1.0f);
        effect.setMixLevel(1.0f);
        effect.setOverdrive(0.01f);
        effect.setLowCut(1.0f);
        effect.setHighCut(22000.0f);
    }

    void render(int blocks) {
        for (int b = 0; b < blocks; ++b) {
            effect.renderBlock(++tick);
            left.insert(left.end(), effect.getOutputLeft(), effect.getOutputLeft() + kFrames);
            right.insert(right.end(), effect.getOutputRight(), effect.getOutputRight() + kFrames);
        }
    }

    SynthContext context;
    // Maps the normalised time to seconds: 0 is 1 ms, 1 is 1 s and 0.5 the geometric middle,
    // sqrt(0.001) = 0.0316 s. It stands before the effect, which is built with its address, as is
    // the source.
    ExponentialScale scale{0.001f, 1.0f};
    ScriptedAudioModule source{&context};
    DelayEffect effect{&context, &source, &scale};
    std::uint32_t tick = 0;
    std::vector<float> left;
    std::vector<float> right;
};

// Sync index 15 ("1/2", 120 / tempo s): a tempo that gives these seconds.
void setSeconds(DelayEffect& effect, float seconds) {
    effect.setTempoSync(true);
    // The half step puts the value in the middle of index 15's range, away from rounding at its
    // edges. For 0.4 s the tempo becomes 300, and 120 / 300 = 0.4. Sync stays on afterwards.
    effect.setDelayTime(15.5f / 22.0f);
    effect.setTempo(120.0f / seconds);
}

TEST(DelayEffect, StartsSilentWithTheStatedSettings) {
    EffectRig rig;
    EXPECT_EQ(rig.effect.tempo(), 120.0f);
    EXPECT_FALSE(rig.effect.tempoSync());
    EXPECT_EQ(rig.effect.syncIndex(), -1);
    EXPECT_NEAR(rig.effect.delaySeconds(), 0.0316228f, 2e-4f);
    EXPECT_TRUE(rig.effect.isOn());
    EXPECT_FALSE(rig.effect.crossFeedback());
    EXPECT_EQ(rig.effect.volumeValue(), 0.0f);
    EXPECT_EQ(rig.effect.wetLevelValue(), 0.0f);
    rig.source.hold(0.5f);
    rig.render(3);
    EXPECT_EQ(rig.source.processCount(), 0) << "volume 0: nothing is pulled";
    EXPECT_EQ(rig.left[100], 0.0f);
    EXPECT_EQ(rig.right[100], 0.0f);
}

TEST(DelayEffect, DelayTimeFreeAndTempoSynced) {
    // The index is time * 22 cut down to an integer and limited to 21; the time is the table entry
    // divided by the tempo, as 480 / 120 = 4 s. These seconds are the setting: a value above two
    // seconds is limited later, in the delay line. Without a usable tempo, here -1, the synced
    // setting falls back to the free time.
    struct Case {
        const char* name;
        bool sync;
        float tempo, time;
        int index;
        float seconds;
    } cases[] = {
        {"120 BPM, 0.5: 3/16", true, 120.0f, 0.5f, 11, 0.375f},
        {"time 1.0 limits the index to 21", true, 120.0f, 1.0f, 21, 4.0f},
        {"time 0", true, 120.0f, 0.0f, 0, 3.75f / 120.0f},
        {"index 18 at 60 BPM", true, 60.0f, 18.2f / 22.0f, 18, 4.0f},
        {"no host tempo runs free", true, -1.0f, 0.5f, -1, 0.0316228f},
        {"sync off", false, 120.0f, 1.0f, -1, 1.0f},
        {"sync off, time 0", false, 120.0f, 0.0f, -1, 0.001f},
    };
    for (const Case& c : cases) {
        EffectRig rig;
        rig.effect.setTempo(c.tempo);
        rig.effect.setDelayTime(c.time);
        rig.effect.setTempoSync(c.sync);
        EXPECT_EQ(rig.effect.syncIndex(), c.index) << c.name;
        EXPECT_NEAR(rig.effect.delaySeconds(), c.seconds, c.seconds * 5e-3f) << c.name;
        EXPECT_EQ(rig.effect.leftTimeNode().getOffset(), rig.effect.delaySeconds()) << c.name;
    }
}

TEST(DelayEffect, DiffusionSpreadsTheTwoTimes) {
    EffectRig rig;
    setSeconds(rig.effect, 0.4f);
    rig.effect.setDiffusion(1.0f);
    // Left is time * (1 - d / 2) and right time * (1 + d / 2), so the two add up to twice the set
    // time: 0.2 + 0.6 and 0.3 + 0.5.
    EXPECT_FLOAT_EQ(rig.effect.leftTimeNode().getOffset(), 0.2f);
    EXPECT_FLOAT_EQ(rig.effect.rightTimeNode().getOffset(), 0.6f);
    rig.effect.setDiffusion(0.5f);
    EXPECT_FLOAT_EQ(rig.effect.leftTimeNode().getOffset(), 0.3f);
    EXPECT_FLOAT_EQ(rig.effect.rightTimeNode().getOffset(), 0.5f);
}

TEST(DelayEffect, ModulationAmplitudeFollowsDepthOverSpeedWithinTheLeftTime) {
    struct Case {
        // The amplitude is 0.0091829 s * depth / speed, at most the left delay time. At 0.02 Hz
        // the formula gives 0.459 s and is cut to 0.3, so the left time cannot swing below 0.
        float seconds, depth, speed, amplitude;
    } cases[] = {
        {0.5f, 1.0f, 1.0f, 0.0091829f},
        {0.3f, 1.0f, 0.02f, 0.3f},
        {0.5f, 0.5f, 2.0f, 0.0091829f / 4.0f},
        {0.5f, 0.0f, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EffectRig rig;
        setSeconds(rig.effect, c.seconds);
        rig.effect.setModSpeed(c.speed);
        rig.effect.setModDepth(c.depth);
        EXPECT_NEAR(rig.effect.modulationLfo().amplitude(), c.amplitude, tolerance::kFloatRounding)
            << c.seconds << " s, depth " << c.depth << ", " << c.speed << " Hz";
    }
}

TEST(DelayEffect, ModulationMovesTheTwoTimesInOppositePhase) {
    EffectRig rig;
    rig.cleanWet();
    setSeconds(rig.effect, 0.05f);
    rig.effect.setModSpeed(5.0f);
    rig.effect.setModDepth(1.0f);
    rig.source.hold(0.0f);
    float lowest = 1.0f, highest = 0.0f;
    // 200 blocks at 5 Hz are about 1.45 cycles, so both extremes occur. Rendering one block at a
    // time catches each value of the nodes, which change once per block.
    for (int b = 0; b < 200; ++b) {
        rig.render(1);
        const float l = rig.effect.leftTimeNode().value();
        const float r = rig.effect.rightTimeNode().value();
        EXPECT_NEAR(l + r, 0.1f, tolerance::kFloatRounding);
        lowest = std::min(lowest, l);
        highest = std::max(highest, l);
    }
    const float amplitude = rig.effect.modulationLfo().amplitude();
    EXPECT_NEAR(highest - 0.05f, amplitude, amplitude * 0.01f);
    EXPECT_NEAR(0.05f - lowest, amplitude, amplitude * 0.01f);
}

TEST(DelayEffect, ModulatedEchoOfASineIsPitchBent) {
    // The time moves by at most 4 x 0.0144245 x depth seconds per second, so
    // the echo's frequency swings by about that fraction.
    EffectRig rig;
    rig.cleanWet();
    setSeconds(rig.effect, 0.1f);
    rig.effect.setModSpeed(2.0f);
    rig.effect.setModDepth(1.0f);
    rig.source.play(sine(1000.0, kRate, 0.5, 44100 * 2));
    rig.render(1380);
    // Count zero crossings over windows of 50 ms across 1 s of echo.
    double lowest = 1e9, highest = 0.0;
    // The scan starts at sample 8820, twice the delay, so the silence before the echo and its
    // onset stay out. In 0.05 s one crossing more or less shifts the estimate by 10 Hz, which the
    // limits around the expected 942 to 1058 Hz leave room for.
    const std::size_t window = 2205;
    for (std::size_t start = 8820; start + window < 44100 + 8820; start += 441) {
        int crossings = 0;
        for (std::size_t i = start + 1; i < start + window; ++i)
            if ((rig.left[i - 1] < 0.0f) != (rig.left[i] < 0.0f)) ++crossings;
        const double hz = crossings / 2.0 / 0.05;
        lowest = std::min(lowest, hz);
        highest = std::max(highest, hz);
    }
    EXPECT_LT(lowest, 970.0);
    EXPECT_GT(highest, 1030.0);
    EXPECT_GT(lowest, 900.0);
    EXPECT_LT(highest, 1100.0);
}

TEST(DelayEffect, EchoTimeMatchesTheSetTime) {
    struct Case {
        const char* name;
        bool sync;
        float time;
    } cases[] = {
        {"free, time 0.5", false, 0.5f},
        {"free, time 0.9", false, 0.9f},
        {"120 BPM, 3/16", true, 0.5f},
        {"120 BPM, 1/2", true, 15.5f / 22.0f},
    };
    for (const Case& c : cases) {
        EffectRig rig;
        rig.cleanWet();
        rig.effect.setTempo(120.0f);
        rig.effect.setDelayTime(c.time);
        rig.effect.setTempoSync(c.sync);
        rig.source.play(impulse());
        const double setSamples = static_cast<double>(rig.effect.delaySeconds()) * kRate;
        rig.render(static_cast<int>(setSamples) / kFrames + 4);
        // The window starts 50 samples earlier, computed as an unsigned number, so a new case
        // needs a delay of at least 50 samples.
        const double measured = echoPosition(rig.left, static_cast<std::size_t>(setSamples) - 50,
                                             static_cast<std::size_t>(setSamples) + 50);
        const double measuredRight =
            echoPosition(rig.right, static_cast<std::size_t>(setSamples) - 50,
                         static_cast<std::size_t>(setSamples) + 50);
        std::printf(
            "[ measure  ] %s: set %.4f s = %.1f samples, echo at %.2f (left) %.2f (right) samples, "
            "%.5f s\n",
            c.name, static_cast<double>(rig.effect.delaySeconds()), setSamples, measured,
            measuredRight, measured / kRate);
        EXPECT_NEAR(measured, setSamples, 2.0) << c.name;
        EXPECT_NEAR(measuredRight, setSamples, 2.0) << c.name;
    }
}

struct RoutingCase {
    const char* name;
    bool cross;
    double leftSecond, rightSecond;  // second echo positions, in samples
};

TEST(DelayEffect, FeedbackRoutingStraightAndCrossed) {
    // That is 330.75 and 551.25 samples. In parallel each echo repeats through its own line, at
    // 725.5 and 1166.5. Crossed, a second echo has passed both lines, 882 samples; only the right
    // one also waits for the previous block, 946.
    const double dl = 0.01 * kRate * 0.75, dr = 0.01 * kRate * 1.25;  // 0.01 s with diffusion 0.5
    const RoutingCase cases[] = {
        {"Parallel", false, 2 * dl + kFrames, 2 * dr + kFrames},
        {"L/R Cross", true, dl + dr, dl + dr + kFrames},
    };
    for (const RoutingCase& c : cases) {
        EffectRig rig;
        rig.cleanWet();
        setSeconds(rig.effect, 0.01f);
        rig.effect.setDiffusion(0.5f);
        rig.effect.setFeedback(0.5f);
        rig.effect.setFeedbackConnection(c.cross);
        rig.source.play(impulse());
        rig.render(30);
        EXPECT_NEAR(echoPosition(rig.left, static_cast<std::size_t>(dl) - 20,
                                 static_cast<std::size_t>(dl) + 20),
                    dl, 2.0)
            << c.name;
        EXPECT_NEAR(echoPosition(rig.right, static_cast<std::size_t>(dr) - 20,
                                 static_cast<std::size_t>(dr) + 20),
                    dr, 2.0)
            << c.name;
        const auto second = [](const std::vector<float>& x, double at) {
            return echoPosition(x, static_cast<std::size_t>(at) - 30,
                                static_cast<std::size_t>(at) + 30);
        };
        EXPECT_NEAR(second(rig.left, c.leftSecond), c.leftSecond, 3.0) << c.name;
        EXPECT_NEAR(second(rig.right, c.rightSecond), c.rightSecond, 3.0) << c.name;
        // Half as much as the first echo.
        EXPECT_NEAR(windowSum(rig.left, c.leftSecond, 10) / windowSum(rig.left, dl, 10), 0.5, 0.02)
            << c.name;
        EXPECT_NEAR(windowSum(rig.right, c.rightSecond, 10) / windowSum(rig.right, dr, 10), 0.5,
                    0.02)
            << c.name;
    }
}

TEST(DelayEffect, SelectingTheSameConnectionTwiceClearsTheLinesOnce) {
    EffectRig rig;
    rig.cleanWet();
    rig.source.hold(0.5f);
    rig.render(5);
    auto lineIsClear = [](const DelayLine& line) {
        // A clear line has no audio and no previous delay; memory of zeros alone would still let
        // the next block glide from an old position.
        for (int i = 0; i < line.memorySize(); ++i)
            if (line.memoryData()[i] != 0.0f) return false;
        return line.previousDelaySamples() < 0.0;
    };
    ASSERT_FALSE(lineIsClear(rig.effect.leftDelayLine()));
    rig.effect.setFeedbackConnection(true);
    EXPECT_TRUE(rig.effect.crossFeedback());
    EXPECT_TRUE(lineIsClear(rig.effect.leftDelayLine()));
    EXPECT_TRUE(lineIsClear(rig.effect.rightDelayLine()));
    rig.render(5);
    rig.effect.setFeedbackConnection(true);
    EXPECT_FALSE(lineIsClear(rig.effect.leftDelayLine()));
    rig.effect.setFeedbackConnection(false);
    EXPECT_TRUE(lineIsClear(rig.effect.rightDelayLine()));
}

TEST(DelayEffect, OverdriveSaturatesTheWetPath) {
    struct Case {
        float drive;
        double peak;  // of a 0.5 sine: k x / (1 + x) with x = 0.5 g
    } cases[] = {
        {4.0f, 2.0 / 3.0},
        {1.0f, 1.0 / 3.0},
        {0.5f, 2.0 * 0.25 / 1.25},
        {0.01f, 100.0 * 0.005 / 1.005},
    };
    for (const Case& c : cases) {
        EffectRig rig;
        rig.cleanWet();
        rig.effect.setOverdrive(c.drive);
        rig.effect.setLowCut(100.0f);  // the start's offset dies away quickly
        rig.effect.setTempoSync(false);
        rig.effect.setDelayTime(0.0f);  // 1 ms
        rig.source.play(sine(500.0, kRate, 0.5, 64 * 200));
        rig.render(150);
        // The filters' gain at 500 Hz is multiplied onto the curve's peak, which for drive 4 is x
        // = 2 and 2 / 3. Measuring starts after 100 blocks, when the start has faded.
        EXPECT_NEAR(peakOf(rig.left, 64 * 100), c.peak * bilinearGain(22000.0f, 100.0f, 500.0),
                    c.peak * 0.03)
            << "drive " << c.drive;
    }
}

TEST(DelayEffect, CutFiltersShapeTheWetPath) {
    struct Case {
        float low, high;
        double hz;
    } cases[] = {
        {100.0f, 4000.0f, 2000.0},
        {100.0f, 4000.0f, 200.0},
        {4000.0f, 22000.0f, 2000.0},
        {4000.0f, 22000.0f, 100.0},
    };
    for (const Case& c : cases) {
        EffectRig rig;
        rig.cleanWet();
        rig.effect.setLowCut(c.low);
        rig.effect.setHighCut(c.high);
        rig.effect.setTempoSync(false);
        rig.effect.setDelayTime(0.0f);
        // Small enough that the overdrive's curve does not matter.
        rig.source.play(sine(c.hz, kRate, 0.01, 64 * 300));
        rig.render(300);
        EXPECT_NEAR(peakOf(rig.left, 64 * 200) / 0.01, bilinearGain(c.high, c.low, c.hz), 0.01)
            << c.low << ".." << c.high << " at " << c.hz;
    }
}

TEST(DelayEffect, DryOutputIsTheInputThroughTheSoftLimit) {
    struct Case {
        float input, output;
    } cases[] = {
        {0.25f, 0.25f + 1e-5f},
        {-1.0f, -1.0f + 1e-5f},
        {10.0f, softLimit(10.0f + 1e-5f)},
    };
    for (const Case& c : cases) {
        EffectRig rig;
        rig.effect.setOutputVolume(1.0f);
        rig.effect.setMixLevel(0.0f);
        rig.source.hold(c.input);
        // The first block ramps the gains up from 0; the last sample of the second shows the
        // settled level. For input 10 the limit gives 3.6 + 0.4 * 6.4 / 6.8 = 3.976.
        rig.render(2);
        EXPECT_FLOAT_EQ(rig.left.back(), c.output) << "input " << c.input;
        EXPECT_FLOAT_EQ(rig.right.back(), c.output) << "input " << c.input;
        EXPECT_EQ(rig.effect.leftDelayLine().stamp(), 0u)
            << "the wet path is not pulled after the reset";
    }
}

TEST(DelayEffect, WetGainOffForTwoBlocksErasesTheEcho) {
    // The first block after the mix goes to 0 ramps down and still pulls the line, so the echo
    // survives one block. In the second the line is left out, misses a tick and starts cleared
    // when it is pulled again.
    struct Case {
        int blocksOff;
        bool echoSurvives;
    } cases[] = {{0, true}, {1, true}, {2, false}, {5, false}};
    for (const Case& c : cases) {
        EffectRig rig;
        rig.cleanWet();
        setSeconds(rig.effect, 0.1f);  // 4410 samples
        rig.source.play(impulse());
        rig.render(10);
        rig.effect.setMixLevel(0.0f);
        rig.render(c.blocksOff);
        rig.effect.setMixLevel(1.0f);
        // Each case renders 80 blocks, 5120 samples, in total, so the echo at 4410 lies in the
        // inspected stretch from 4000 to 4800.
        rig.render(80 - 10 - c.blocksOff);
        const double echo =
            peakOf(std::vector<float>(rig.left.begin() + 4000, rig.left.begin() + 4800), 0);
        EXPECT_EQ(echo > 0.1, c.echoSurvives) << c.blocksOff << " blocks off, echo peak " << echo;
    }
}

TEST(DelayEffect, WetPathRestartsFromSilenceWhenItBecomesAudible) {
    struct Case {
        const char* name;
        void (*silence)(DelayEffect&);
        void (*restore)(DelayEffect&);
    } cases[] = {
        {"mix", [](DelayEffect& e) { e.setMixLevel(0.0f); },
         [](DelayEffect& e) { e.setMixLevel(0.5f); }},
        {"volume", [](DelayEffect& e) { e.setOutputVolume(0.0f); },
         [](DelayEffect& e) { e.setOutputVolume(1.0f); }},
        {"effect off", [](DelayEffect& e) { e.setOn(false); },
         [](DelayEffect& e) { e.setOn(true); }},
    };
    for (const Case& c : cases) {
        EffectRig rig;
        rig.cleanWet();
        rig.effect.setMixLevel(0.5f);
        rig.effect.setDelayTime(0.0f);
        rig.source.play(sine(300.0, kRate, 0.5, 64 * 100));
        rig.render(10);
        c.silence(rig.effect);
        rig.render(3);
        // The silent filters keep their last state, as nothing resets them when the sound stops.
        // Without this check the zeros below could come from a filter that had not run.
        ASSERT_NE(rig.effect.leftCutFilter().stateLowpass(), 0.0f) << c.name << ": stale state";
        c.restore(rig.effect);
        // No block is rendered in between, so the clearing must come from the setter that makes
        // the wet path audible again, not from the next update.
        EXPECT_EQ(rig.effect.leftCutFilter().stateLowpass(), 0.0f) << c.name;
        EXPECT_EQ(rig.effect.rightCutFilter().stateHighpass(), 0.0f) << c.name;
        EXPECT_EQ(rig.effect.leftCutFilter().samples()[63], 0.0f) << c.name;
        EXPECT_FLOAT_EQ(rig.effect.wetLevelValue(), 0.5f) << c.name;
    }
}

TEST(DelayEffect, EffectOffKeepsTheWetLevelAtZero) {
    EffectRig rig;
    rig.effect.setOn(false);
    rig.effect.setMixLevel(0.8f);
    // The stored mix and the level sent to the mixer are separate. While off, a new mix is
    // remembered and the level stays 0; switching on applies it.
    EXPECT_EQ(rig.effect.wetLevelValue(), 0.0f);
    EXPECT_EQ(rig.effect.mixLevel(), 0.8f);
    rig.effect.setOn(true);
    EXPECT_EQ(rig.effect.wetLevelValue(), 0.8f);
}

TEST(DelayEffect, VolumeZeroForTwoBlocksComputesNothingBehindTheMixers) {
    EffectRig rig;
    rig.cleanWet();
    rig.effect.setMixLevel(0.5f);
    rig.source.hold(0.5f);
    rig.render(3);
    rig.effect.setOutputVolume(0.0f);
    // One block to ramp the gains down, which still pulls the source. The counts are taken after
    // it, and the two blocks that follow make up the last 128 samples.
    rig.render(1);
    const int pulls = rig.source.processCount();
    const std::uint32_t lineStamp = rig.effect.leftDelayLine().stamp();
    rig.render(2);
    EXPECT_EQ(rig.source.processCount(), pulls);
    EXPECT_EQ(rig.effect.leftDelayLine().stamp(), lineStamp);
    for (std::size_t i = rig.left.size() - 128; i < rig.left.size(); ++i) {
        ASSERT_EQ(rig.left[i], 0.0f);
        ASSERT_EQ(rig.right[i], 0.0f);
    }
}

TEST(DelayEffect, ResetClearsLinesFiltersAndRampsButKeepsTheModulationPhase) {
    EffectRig rig;
    rig.cleanWet();
    rig.effect.setFeedback(0.7f);
    rig.effect.setModDepth(0.5f);
    rig.source.hold(0.5f);
    rig.render(20);
    const float phase = rig.effect.modulationLfo().phase();
    ASSERT_NE(phase, 0.0f);
    rig.effect.reset(0);
    EXPECT_LT(rig.effect.leftDelayLine().previousDelaySamples(), 0.0);
    EXPECT_LT(rig.effect.rightDelayLine().previousDelaySamples(), 0.0);
    EXPECT_EQ(rig.effect.leftDelayLine().memoryData()[1000], 0.0f);
    EXPECT_EQ(rig.effect.leftCutFilter().stateLowpass(), 0.0f);
    EXPECT_EQ(rig.effect.rightCutFilter().stateLowpass(), 0.0f);
    EXPECT_EQ(rig.effect.modulationLfo().phase(), phase);
    EXPECT_EQ(rig.effect.getOutputLeft()[5], 0.0f);
    EXPECT_EQ(rig.source.stamp(), 0u) << "the reset reaches the input";
    // The output gains ramp up from 0 again.
    rig.effect.setMixLevel(0.0f);
    // The reset put the stamps back to 0, so the rig's tick has to go back as well for the next
    // block to follow on.
    rig.tick = 0;
    rig.left.clear();
    rig.render(1);
    // With volume 1 and mix 0 the dry gain climbs in steps of 1 / 64 and is 1 at the last sample.
    EXPECT_FLOAT_EQ(rig.left[0], (0.5f + 1e-5f) / kFrames);
    EXPECT_FLOAT_EQ(rig.left[63], 0.5f + 1e-5f);
}

TEST(DelayEffect, OutputAddressesNeverChange) {
    EffectRig rig;
    const float* left = rig.effect.getOutputLeft();
    const float* right = rig.effect.getOutputRight();
    rig.cleanWet();
    rig.render(3);
    rig.effect.setFeedbackConnection(true);
    rig.context.setSampleRate(48000.0f);
    rig.render(3);
    EXPECT_EQ(rig.effect.getOutputLeft(), left);
    EXPECT_EQ(rig.effect.getOutputRight(), right);
    EXPECT_EQ(rig.effect.leftDelayLine().memorySize(), 1502 * kFrames);
}

}  // namespace

TEST(DelayEffect, AVanishingHostTempoKeepsTheDelayFinite) {
    // A tempo so small that the synced time overflows to infinity would
    // otherwise reach the delay-time lag and leave it NaN for good.
    EffectRig rig;
    rig.effect.setOutputVolume(1.0f);
    rig.effect.setMixLevel(0.5f);
    rig.effect.setFeedback(0.5f);
    rig.source.hold(0.25f);
    setSeconds(rig.effect, 0.5f);
    // 120 / 1e-39 is about 1.2e41, beyond the largest float of about 3.4e38.
    rig.effect.setTempo(1e-39f);
    EXPECT_TRUE(std::isfinite(rig.effect.delaySeconds()));
    // Blocks rendered with the tiny tempo are checked too. With feedback 0.5 a single NaN written
    // to a line would circulate and still be there after the tempo returns.
    rig.render(40);
    rig.effect.setTempo(120.0f);
    rig.render(40);
    for (std::size_t i = 0; i < rig.left.size(); ++i) {
        ASSERT_TRUE(std::isfinite(rig.left[i])) << "left sample " << i;
        ASSERT_TRUE(std::isfinite(rig.right[i])) << "right sample " << i;
    }
    EXPECT_NE(rig.left.back(), 0.0f) << "the delay still sounds after the tempo returns";
}
