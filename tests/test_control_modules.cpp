// Control-rate kit: constants, smoothed values, lags and their coefficient,
// combiners, exponential curves, offsets, voice drift, and the portamento and
// pitch-modulation patches.

#include "engine/framework/FastMath.h"
#include "engine/framework/SynthContext.h"
#include "engine/framework/ValueScale.h"
#include "engine/modulation/ClampedCombiner.h"
#include "engine/modulation/ClampedSum.h"
#include "engine/modulation/DepthModulator.h"
#include "engine/modulation/ExpCurve.h"
#include "engine/modulation/GatedLag.h"
#include "engine/modulation/LagCoefficient.h"
#include "engine/modulation/LagFilter.h"
#include "engine/modulation/NoteHandler.h"
#include "engine/modulation/OffsetModule.h"
#include "engine/modulation/ParameterValue.h"
#include "engine/modulation/PitchModPatch.h"
#include "engine/modulation/PortamentoPatch.h"
#include "engine/modulation/RandomDrift.h"
#include "engine/modulation/SmoothedValue.h"
#include "engine/modulation/SummingLag.h"
#include "engine/modulation/TriggerSource.h"
#include "tests/support/StandInModules.h"
#include "tests/support/Tolerances.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// NaN compares unequal even to itself, so the tests use it as an input and check the finite value
// that comes out.
constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

// Runs the voice's module for one control block and reads the result through its holder. The tick
// matters to the lags: repeating it changes nothing, the next number continues a glide, and a gap
// makes the output jump to the input. A test that wants a glide must therefore pass consecutive
// ticks.
float update(ModuleHolder& holder, std::uint32_t tick, int voice = 0) {
    holder.moduleAt(voice, 0)->update(tick);
    return valueOf(holder, voice);
}

// Reference formula, computed in double. The coefficient c is the share of the old value kept per
// block, chosen so that c to the power (blocks in the lag time + 1) is 0.001. For 0.1 s at
// 689.0625 blocks per second this is 10^(-3 / 69.906), about 0.906. The added 1 keeps the division
// valid at time 0, where c is 0.001.
float exactCoefficient(double time, double controlRate) {
    return static_cast<float>(std::pow(10.0, -3.0 / (controlRate * std::max(time, 0.0) + 1.0)));
}

// ---------------------------------------------------------------- constants

TEST(ParameterValue, SurvivesResetAndUpdatePasses) {
    SynthContext context;
    ParameterValueHolder holder(&context);
    holder.setValue(0.75f);
    holder.module()->reset(0);
    // A constant does no work per block: neither reset nor update changes its value, and update
    // does not even record the tick.
    holder.module()->update(1);
    EXPECT_EQ(valueOf(holder), 0.75f);
    EXPECT_EQ(holder.module()->stamp(), kUnstamped);
}

TEST(LagCoefficient, FollowsTimeAndRatesAndSurvivesReset) {
    SynthContext context;
    LagCoefficientHolder holder(&context);
    // Control values are computed once per block of 64 samples, so 44100 Hz gives 689.0625 updates
    // per second. The first check also shows that the lag time is 0.1 s until it is set.
    const float rate44 = 44100.0f / 64.0f;
    EXPECT_NEAR(valueOf(holder), exactCoefficient(0.1, rate44), tolerance::kFloatRounding);

    struct Case {
        float time;
        float expected;
    };
    // The NaN row needs a literal: std::max(nan, 0.0) returns its first argument, so
    // exactCoefficient would give NaN instead of the expected 0.001.
    const Case cases[] = {
        {0.0f, 0.001f},
        {-1.0f, 0.001f},  // negative times count as 0
        {nan, 0.001f},
        {0.01f, exactCoefficient(0.01, rate44)},
        {2.0f, exactCoefficient(2.0, rate44)},
        {inf, 1.0f},  // an endless lag holds still
    };
    for (const Case& c : cases) {
        holder.setTime(c.time);
        EXPECT_NEAR(valueOf(holder), c.expected, 2e-6) << "time " << c.time;
    }

    holder.setTime(0.05f);
    // Changing the rate on the context must recompute the coefficient with no new setTime call. At
    // 750 blocks per second, 0.05 s is 37.5 blocks, so c becomes 10^(-3 / 38.5), about 0.836.
    context.setSampleRate(48000.0f);
    EXPECT_NEAR(valueOf(holder), exactCoefficient(0.05, 750.0), tolerance::kFloatRounding);
    holder.module()->reset(0);
    EXPECT_NEAR(valueOf(holder), exactCoefficient(0.05, 750.0), tolerance::kFloatRounding);
}

// --------------------------------------------------------------------- lags

struct LagRig {
    // Declared first because the other members are built with its address and must be destroyed
    // before it.
    SynthContext context;
    ConstantHolder signal{&context, 1.0f};
    LagCoefficientHolder coefficient{&context};
    LagFilterHolder lag{&context};
    // Input 0 is the signal and input 1 the coefficient, which the lag reads as an ordinary input
    // instead of working it out itself.
    LagRig() { lag.setInputSources2(&signal, &coefficient); }
    float c() const { return valueOf(coefficient); }
};

TEST(LagFilter, GlidesOnConsecutiveTicksAndJumpsAfterASkippedBlock) {
    LagRig rig;
    EXPECT_EQ(update(rig.lag, 1), 1.0f);  // the first update starts at the input
    rig.signal.setValue(3.0f);
    const float c = rig.c();
    // With c about 0.906 this is 0.094 * 3 + 0.906 * 1, about 1.19. The comparison is exact, so
    // the expression keeps this form; an algebraically equal one such as y + (1 - c) * (x - y) may
    // round differently.
    const float y2 = (1.0f - c) * 3.0f + c * 1.0f;
    EXPECT_EQ(update(rig.lag, 2), y2);
    EXPECT_EQ(update(rig.lag, 2), y2);  // once per tick
    rig.signal.setValue(5.0f);
    EXPECT_EQ(update(rig.lag, 3), (1.0f - c) * 5.0f + c * y2);
    rig.signal.setValue(7.0f);
    EXPECT_EQ(update(rig.lag, 5), 7.0f);  // tick 4 was skipped
}

TEST(LagFilter, ResetMakesTheNextUpdateStartAtTheInput) {
    LagRig rig;
    update(rig.lag, 1);
    rig.signal.setValue(-2.0f);
    rig.lag.moduleAt(0, 0)->reset(2);
    // Between the reset and the next update the output reads 0, not the old value and not the
    // input.
    EXPECT_EQ(valueOf(rig.lag), 0.0f);
    EXPECT_EQ(update(rig.lag, 3), -2.0f);
}

TEST(LagFilter, CoversAllButAThousandthOfAStepInItsTime) {
    LagRig rig;
    rig.coefficient.setTime(0.1f);
    update(rig.lag, 1);
    rig.signal.setValue(0.0f);
    // 0.1 s is 68.9 blocks, rounded up to 69. The remainder after 69 glides is c^69 = 10^(-3 * 69
    // / 69.906), about 0.00109, which explains the narrow bounds below.
    const int blocks = static_cast<int>(std::ceil(0.1f * rig.context.sampleRate() / 64.0f));
    for (int t = 2; t <= blocks + 1; ++t) update(rig.lag, t);
    EXPECT_LT(valueOf(rig.lag), 1.1e-3f);
    EXPECT_GT(valueOf(rig.lag), 0.9e-3f);
}

TEST(LagFilter, NonFiniteInputsHoldTheLastValue) {
    LagRig rig;
    EXPECT_EQ(update(rig.lag, 1), 1.0f);
    const float bad[] = {nan, inf, -inf};
    std::uint32_t tick = 2;
    for (float x : bad) {
        rig.signal.setValue(x);
        EXPECT_EQ(update(rig.lag, tick++), 1.0f) << x;
    }
    // The blocks with bad input still count as updates, so the lag glides on from the held 1.0 to
    // about 1.09 and does not jump to 2.
    rig.signal.setValue(2.0f);
    const float c = rig.c();
    EXPECT_EQ(update(rig.lag, tick), (1.0f - c) * 2.0f + c * 1.0f);

    // A lag whose first input is bad waits for a finite one and jumps to it.
    LagRig fresh;
    fresh.signal.setValue(nan);
    // There is no earlier value to hold yet, so the output stays 0. The jump to 4 then happens
    // although ticks 1 and 2 are consecutive.
    EXPECT_EQ(update(fresh.lag, 1), 0.0f);
    fresh.signal.setValue(4.0f);
    EXPECT_EQ(update(fresh.lag, 2), 4.0f);
}

TEST(LagFilter, ANonFiniteCoefficientNeverLeavesTheInputRange) {
    SynthContext context;
    ConstantHolder signal(&context, 1.0f);
    ConstantHolder coefficient(&context, nan);
    LagFilterHolder lag(&context);
    lag.setInputSources2(&signal, &coefficient);
    update(lag, 1);
    signal.setValue(2.0f);
    // A NaN coefficient behaves like 0: nothing of the old value is kept and the output goes
    // straight to the input.
    EXPECT_EQ(update(lag, 2), 2.0f);
    coefficient.setValue(inf);
    signal.setValue(3.0f);
    // An infinite coefficient behaves like 1, so the old value 2 is held although the input is now
    // 3.
    EXPECT_EQ(update(lag, 3), 2.0f);
}

TEST(SmoothedValue, StartsAtItsTargetAndGlidesToNewOnes) {
    SynthContext context;
    SmoothedValueHolder holder(&context);
    // The target is set before the reset, so the first update begins at 0.3 with no glide.
    holder.setTarget(0.3f);
    holder.module()->reset(0);
    EXPECT_EQ(update(holder, 1), 0.3f);  // exactly the target after a reset
    holder.setTarget(1.0f);
    const float c = exactCoefficient(0.1, 44100.0 / 64.0);
    EXPECT_NEAR(update(holder, 2), (1.0f - c) * 1.0f + c * 0.3f, tolerance::kFloatRounding);
    holder.setTarget(nan);  // a bad target is not taken in
    const float held = valueOf(holder);
    // The output stays at about 0.366. It does not carry on towards the earlier target of 1.0
    // either.
    EXPECT_EQ(update(holder, 3), held);

    holder.setTime(0.0f);
    holder.setTarget(0.5f);
    // Even at time 0 a thousandth of the old value remains: 0.999 * 0.5 + 0.001 * 0.366 is about
    // 0.49987, hence the tolerance.
    EXPECT_NEAR(update(holder, 4), 0.5f, 1e-3);  // time 0: c = 0.001
}

TEST(GatedLag, JumpsWhileTheGateIsHighAndGlidesOtherwise) {
    SynthContext context;
    ConstantHolder signal(&context, 60.0f);
    ConstantHolder gate(&context, 0.0f);
    LagCoefficientHolder coefficient(&context);
    GatedLagHolder lag(&context);
    lag.setInputSources3(&signal, &gate, &coefficient);
    const float c = valueOf(coefficient);

    EXPECT_EQ(update(lag, 1), 60.0f);
    signal.setValue(72.0f);
    EXPECT_EQ(update(lag, 2), (1.0f - c) * 72.0f + c * 60.0f);
    // A high gate makes the output equal the input exactly, and the lag takes that value as its
    // new state: the next glide starts from 48.1, not from the earlier glide.
    gate.setValue(1.0f);
    signal.setValue(48.1f);
    EXPECT_EQ(update(lag, 3), 48.1f);
    // 0.49 still counts as low, so the gate is a switch and not a blend between jumping and
    // gliding.
    gate.setValue(0.49f);
    signal.setValue(50.0f);
    EXPECT_EQ(update(lag, 4), (1.0f - c) * 50.0f + c * 48.1f);
}

TEST(SummingLag, LagsTheSumOfItsTwoSignals) {
    SynthContext context;
    ConstantHolder a(&context, 1.5f);
    ConstantHolder b(&context, 0.25f);
    LagCoefficientHolder coefficient(&context);
    SummingLagHolder lag(&context);
    lag.setInputSources3(&a, &b, &coefficient);
    EXPECT_EQ(update(lag, 1), 1.75f);
    // One infinite input makes the sum infinite, and the lag then holds its last value as it does
    // for a bad single signal.
    a.setValue(inf);
    EXPECT_EQ(update(lag, 2), 1.75f);
}

// ---------------------------------------------------------------- combiners

template <class Holder, int N>
float evaluate(const float (&inputs)[N]) {
    SynthContext context;
    // Inputs are connected by address. The vector holds pointers because a vector of holders could
    // move them as it grows.
    std::vector<ConstantHolder*> constants;
    Holder holder(&context);
    // The position in the array is the input number, so the order of the values at each call must
    // match the module's inputs.
    for (int k = 0; k < N; ++k) {
        constants.push_back(new ConstantHolder(&context, inputs[k]));
        holder.setInputHolder(constants.back(), k);
    }
    // A new holder's first update gives the plain result of the formula, and it must run while the
    // constants still exist.
    const float result = update(holder, 1);
    for (ConstantHolder* constant : constants) delete constant;
    return result;
}

TEST(DepthModulator, ScalesTheDepthByControlAndSens) {
    struct Case {
        float depth, sens, control, expected;
    };
    // The rows fit depth * (1 + sens * (2 * control - 1)). A control of 0.5 is neutral at any
    // sens, while 1 and 0 raise and lower the depth by the share sens. The last row gives -1 * (1
    // + 0.5) = -1.5, so the result is not clamped.
    const Case cases[] = {
        {0.8f, 0.0f, 1.0f, 0.8f}, {0.8f, 1.0f, 0.5f, 0.8f}, {0.8f, 0.3f, 0.5f, 0.8f},
        {0.5f, 1.0f, 1.0f, 1.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {-1.0f, 0.5f, 1.0f, -1.5f},
    };
    // The extra parentheses around the call are needed because the macro would otherwise split its
    // arguments at the commas in the template list and the braces.
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ((evaluate<DepthModulatorHolder, 3>({c.depth, c.sens, c.control})),
                        c.expected)
            << c.depth << " " << c.sens << " " << c.control;
}

TEST(ClampedCombiner, AddsHalfTheModulationToTheBaseWithin0To1) {
    struct Case {
        float modA, modB, depthA, depthB, extra, base, expected;
    };
    // The rows fit base + 0.5 * (modA * depthA + modB * depthB + extra), clamped to 0..1. The
    // fourth gives 0.5 + 0.5 * (-0.4 + 0.2) = 0.4. A NaN sum comes out as 0 and an infinite one as
    // 1, so neither gets past the clamp.
    const Case cases[] = {
        {0, 0, 0, 0, 1.0f, 0.8f, 1.0f},    {0, 0, 0, 0, -1.0f, 0.0f, 0.0f},
        {0.5f, 0, 0.4f, 0, 0, 0.5f, 0.6f}, {0, -1.0f, 0, 0.4f, 0.2f, 0.5f, 0.4f},
        {0, 0, 0, 0, nan, 0.5f, 0.0f},     {0, 0, 0, 0, inf, 0.5f, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ((evaluate<ClampedCombinerHolder, 6>(
                            {c.modA, c.modB, c.depthA, c.depthB, c.extra, c.base})),
                        c.expected);
}

TEST(ClampedSumAndOffset, ClampOrShiftTheirInput) {
    struct Case {
        float value, offset, expected;
    };
    const Case clamped[] = {
        {0.25f, 0.5f, 0.75f}, {0.8f, 0.4f, 1.0f}, {0.1f, -0.2f, 0.0f}, {nan, 0.0f, 0.0f}};
    for (const Case& c : clamped)
        EXPECT_FLOAT_EQ((evaluate<ClampedSumHolder, 2>({c.value, c.offset})), c.expected);

    SynthContext context;
    ConstantHolder value(&context, 0.25f);
    OffsetHolder offset(&context);
    offset.setInputSource0(&value);
    // Unlike the clamped sum, the offset module lets the result leave 0..1: 0.25 - 0.75 stays
    // -0.5.
    offset.setOffset(-0.75f);
    EXPECT_EQ(update(offset, 1), -0.5f);
}

// ------------------------------------------------------------------- curves

TEST(ExpCurve, MapsValuePlusOffsetOntoItsRange) {
    SynthContext context;
    ConstantHolder value(&context, 0.37f);
    ConstantHolder offset(&context, 0.21f);
    ExpCurveHolder curve(&context);
    curve.setInputSources2(&value, &offset);
    EXPECT_EQ(update(curve, 1), 1.0f);  // no range yet

    // The top is 10^4 times the bottom, so the curve is 0.002 * 10^(4x) with x = value + offset. x
    // = 0.5 gives 0.2, the geometric middle. x = -1 gives 2e-7, which shows that x is not limited
    // to 0..1.
    const ExponentialScale range(0.002f, 20.0f);
    curve.setRange(&range);
    struct Case {
        float value, offset, expected;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 0.002f}, {1.0f, 0.0f, 20.0f},  {0.5f, 0.0f, 0.2f},
        {0.25f, 0.25f, 0.2f}, {0.0f, -1.0f, 2e-7f},
    };
    std::uint32_t tick = 2;
    for (const Case& c : cases) {
        value.setValue(c.value);
        offset.setValue(c.offset);
        // The tolerance is relative, since the expected values span eight decades and a fixed one
        // would be useless at 2e-7.
        EXPECT_NEAR(update(curve, tick++), c.expected, c.expected * 1e-4)
            << c.value << " + " << c.offset;
    }
}

TEST(ExpCurve, NonFiniteInputsGiveFinitePositiveOutputs) {
    SynthContext context;
    ConstantHolder value(&context, 0.0f);
    ConstantHolder offset(&context, 0.0f);
    ExpCurveHolder curve(&context);
    curve.setInputSources2(&value, &offset);
    const ExponentialScale range(0.004f, 40.0f);
    curve.setRange(&range);

    struct Case {
        float value, low, high;
    };
    // NaN is treated as 0 and gives the bottom, 0.004. Huge inputs, finite or not, end near the
    // largest float rather than at infinity. Minus infinity gives a tiny value that is still above
    // zero, so later code can divide by it or take its logarithm.
    const Case cases[] = {
        {nan, 0.0039f, 0.0041f},  // the bottom of the range
        {inf, 1e38f, std::numeric_limits<float>::max()},
        {-inf, 0.0f, 1e-38f},
        {1e30f, 1e38f, std::numeric_limits<float>::max()},
    };
    std::uint32_t tick = 1;
    for (const Case& c : cases) {
        value.setValue(c.value);
        const float out = update(curve, tick++);
        EXPECT_TRUE(std::isfinite(out)) << c.value;
        EXPECT_GT(out, 0.0f) << c.value;
        EXPECT_GE(out, c.low) << c.value;
        EXPECT_LE(out, c.high) << c.value;
    }

    // A range set before the voices grow reaches every module.
    VoiceValueHolder perVoice(&context);
    context.setVoiceCount(8);
    // Connecting an input with eight voices makes the curve grow to eight modules. The assertion
    // after it stops the test before the loop asks for modules that do not exist.
    curve.setInputSource0(&perVoice);
    ASSERT_EQ(curve.voiceCount(), 8);
    for (int v = 0; v < 8; ++v)
        EXPECT_FLOAT_EQ(static_cast<ExpCurve*>(curve.moduleAt(v, 0))->getScale(),
                        range.getLogSpan());
}

// -------------------------------------------------------------------- drift

TEST(RandomDrift, RampsBetweenRandomTargetsOnePerTenSeconds) {
    SynthContext context;
    RandomDriftHolder holder(&context);
    RandomDrift* drift = holder.drift(0);
    holder.setAmount(1.0f);
    const float step = drift->getStep();
    // The phase advances by 0.1 per second, about 0.000145 per block, so one ramp lasts 10 s or
    // about 6891 blocks.
    EXPECT_FLOAT_EQ(step, 0.1f / (44100.0f / 64.0f));

    // Within one target pair the output moves by the same amount every block;
    // across a wrap it stays continuous; the phase wraps every 1 / step blocks.
    const int blocks = static_cast<int>(2.5f / step);
    int segment = 0;
    int previousSegment = -1;
    float previous = 0.0f;
    float segmentSlope = 0.0f;
    bool haveSlope = false;
    std::vector<float> slopes;
    for (int t = 1; t <= blocks; ++t) {
        const float phaseBefore = drift->getPhase();
        const float out = update(holder, t);
        if (t > 1) {
            // At amount 1 the targets lie within -1..1, so a ramp covers at most 2 per unit of
            // phase, or 2 * step per block. The small extra allows for rounding.
            EXPECT_LE(std::fabs(out - previous), 2.0f * step + 1e-5f) << "block " << t;
            // The first difference after a wrap spans two ramps and is skipped. The next one sets
            // the slope for the new segment, and the rest are compared with it.
            if (segment == previousSegment) {
                if (!haveSlope) {
                    segmentSlope = out - previous;
                    slopes.push_back(segmentSlope);
                    haveSlope = true;
                }
                EXPECT_NEAR(out - previous, segmentSlope, tolerance::kAccumulatedRounding)
                    << "block " << t;
            }
        }
        previousSegment = segment;
        previous = out;
        // A phase that went down during the update means a wrap. The segment is advanced after the
        // comparison because the output of this block still belongs to the old ramp.
        if (drift->getPhase() < phaseBefore) {
            ++segment;
            haveSlope = false;
        }
    }
    // The run covers 2.5 phase lengths. Depending on where the phase starts, that contains two or
    // three wraps.
    EXPECT_GE(segment, 2);
    EXPECT_LE(segment, 3);
    // Each wrap draws a new target, so the ramp changes direction or speed.
    for (std::size_t i = 1; i < slopes.size(); ++i) EXPECT_NE(slopes[i], slopes[i - 1]);

    holder.setAmount(0.0f);
    EXPECT_EQ(update(holder, 10 + blocks), 0.0f);
}

TEST(RandomDrift, AmountReachesEveryVoiceAndEachVoiceDrawsItsOwnTargets) {
    SynthContext context;
    RandomDriftHolder holder(&context);
    // The amount is set while there are fewer voices, so the modules added by setVoiceCount must
    // receive it as well.
    holder.setAmount(0.5f);
    context.setVoiceCount(4);
    ASSERT_EQ(holder.voiceCount(), 4);
    for (int v = 0; v < 4; ++v) {
        EXPECT_EQ(holder.drift(v)->getAmount(), 0.5f);
        EXPECT_EQ(holder.drift(v)->voice(), v);
        EXPECT_LE(std::fabs(update(holder, 1, v)), 0.5f);
    }
    EXPECT_NE(valueOf(holder, 0), valueOf(holder, 1));
}

// ------------------------------------------------------------------ patches

struct NoteRig {
    // The rig keeps one tick for all its blocks, so a module rendered in every block sees
    // consecutive ticks.
    NoteHandler handler{4, -1};
    std::uint32_t tick = 0;
    void event(std::uint8_t status, std::uint8_t data1, std::uint8_t data2) {
        handler.queueMidiEvent(0, status, data1, data2);
    }
    // One block: the handler applies the queued events, then the module renders.
    float block(ModuleHolder& holder, int voice) {
        // The events must be applied before the module runs, or it would render this block with
        // the state from before the note.
        handler.processBlock(64);
        ++tick;
        return update(holder, tick, voice);
    }
};

// Needs at least one sounding voice. The portamento tests rely on the front entry being the newest
// note, even while older ones are held.
int soundingVoice(const NoteHandler& handler) {
    return handler.voiceIndexOf(handler.soundingVoices().front());
}

TEST(PortamentoPatch, GlidesFromThePreviousKeyAndJumpsWithoutPortamento) {
    NoteRig rig;
    TriggerSourceHolder trigger(&rig.handler);
    PortamentoPatch portamento(&rig.handler, &trigger);
    portamento.setTime(0.1f);
    rig.handler.setPortamentoOn(true);
    GatedLagHolder& out = *portamento.getOutput();

    rig.event(0x90, 60, 100);
    rig.block(out, 0);
    const int first = soundingVoice(rig.handler);
    rig.event(0x90, 72, 100);
    // The voice for the new key is known only after processBlock has applied the note, so the two
    // halves of block() are written out here.
    rig.handler.processBlock(64);
    const int second = soundingVoice(rig.handler);
    ++rig.tick;
    // The glide starts at the previous key in the trigger block ...
    EXPECT_EQ(update(out, rig.tick, second), 60.0f);
    // ... then approaches the new note, covering all but ~1/1000 in 0.1 s.
    float previous = 60.0f;
    // 0.1 s is 68.9 blocks, so 69 of them leave about 0.0011 of the 12 semitones, or 0.013. That
    // is within the 0.02 allowed below and keeps the output under 72.
    for (int b = 0; b < 69; ++b) {
        const float now = rig.block(out, second);
        EXPECT_GT(now, previous);
        EXPECT_LT(now, 72.0f);
        previous = now;
    }
    EXPECT_NEAR(previous, 72.0f, 0.02f);
    EXPECT_NE(first, second);

    // Portamento off: the next note starts at its own key.
    rig.handler.setPortamentoOn(false);
    rig.event(0x90, 48, 100);
    rig.handler.processBlock(64);
    ++rig.tick;
    // Keys 60 and 72 are still held, so this shows that the switch alone prevents the glide.
    EXPECT_EQ(update(out, rig.tick, soundingVoice(rig.handler)), 48.0f);
}

TEST(PortamentoPatch, LegatoGlidesOnlyWhileAnotherKeyIsHeld) {
    NoteRig rig;
    TriggerSourceHolder trigger(&rig.handler);
    PortamentoPatch portamento(&rig.handler, &trigger);
    portamento.setTime(0.2f);
    rig.handler.setPortamentoOn(true);
    rig.handler.setLegato(true);
    GatedLagHolder& out = *portamento.getOutput();

    struct Step {
        std::uint8_t status, note;
        float expectedStart;
    };
    // 0x90 is a note-on and 0x80 a note-off. A negative start marks a step without an output
    // check, which cannot be mistaken for a key because key numbers start at 0.
    const Step steps[] = {
        {0x90, 60, 60.0f},  // nothing held: starts at its own key
        {0x90, 67, 60.0f},  // 60 held: glides from 60
        {0x80, 67, -1.0f}, {0x80, 60, -1.0f}, {0x90, 55, 55.0f},  // nothing held again: no glide
    };
    for (const Step& s : steps) {
        rig.event(s.status, s.note, 100);
        rig.handler.processBlock(64);
        ++rig.tick;
        // Releases still have to be processed and ticked, because the last step depends on no key
        // being held.
        if (s.expectedStart < 0.0f) continue;
        const int voice = soundingVoice(rig.handler);
        EXPECT_EQ(update(out, rig.tick, voice), s.expectedStart) << int(s.note);
    }
}

TEST(PitchModPatch, SumsBendTuneAndDriftThroughItsLag) {
    NoteRig rig;
    PitchModPatch patch(&rig.handler);
    // Drift is random, so it is turned off while exact sums are checked.
    patch.setDriftAmount(0.0f);
    SummingLagHolder& out = *patch.getOutput();

    struct Case {
        std::uint8_t lsb, msb;
        float range, tune, expected;
    };
    // A bend is the 14-bit number lsb + 128 * msb with its centre at 8192. The pair 127, 127 is
    // 16383, or 8191 above the centre, just short of the full 2 semitones. The pair 0, 0 is the
    // full 12 down, and the tune of 0.5 brings it to -11.5.
    const Case cases[] = {
        {0, 64, 2.0f, 0.0f, 0.0f},
        {127, 127, 2.0f, 0.0f, 8191.0f * (2.0f / 8192.0f)},
        {0, 0, 12.0f, 0.5f, -11.5f},
        {0, 64, 2.0f, -1.0f, -1.0f},
    };
    for (const Case& c : cases) {
        patch.setBendRange(c.range);
        patch.setMasterTune(c.tune);
        rig.event(0xE0, c.lsb, c.msb);
        rig.handler.processBlock(64);
        // Skipping a block makes the lag start at its input.
        rig.tick += 2;
        EXPECT_FLOAT_EQ(update(out, rig.tick, 0), c.expected);
    }

    // With drift, every voice's offset stays within the drift amount of the bend.
    patch.setDriftAmount(0.01f);
    rig.handler.setVoiceCount(4);
    ASSERT_EQ(out.voiceCount(), 4);
    rig.tick += 2;
    // The last table row left the bend centred and the tune at -1, so -1 is the value around which
    // each voice drifts.
    for (int v = 0; v < 4; ++v) EXPECT_NEAR(update(out, rig.tick, v), -1.0f, 0.01f);
}

}  // namespace
