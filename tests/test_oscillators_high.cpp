// The high-quality oscillators: band-limited saw, triangle and pulse with the
// harmonic-count crossfade, the table sine, their FM forms and the
// high-quality sync classes.

#include "engine/framework/FastMath.h"
#include "engine/framework/RandomSource.h"
#include "engine/framework/SynthContext.h"
#include "engine/oscillators/OscHighRender.h"
#include "engine/oscillators/OscillatorTables.h"
#include "engine/oscillators/PulseOscHigh.h"
#include "engine/oscillators/PulseOscHighFm.h"
#include "engine/oscillators/PulseOscHighSync.h"
#include "engine/oscillators/SawOscHigh.h"
#include "engine/oscillators/SawOscHighFm.h"
#include "engine/oscillators/SawOscHighSync.h"
#include "engine/oscillators/SawOscLow.h"
#include "engine/oscillators/SawOscMiddle.h"
#include "engine/oscillators/SinOscHigh.h"
#include "engine/oscillators/SinOscHighFm.h"
#include "engine/oscillators/SinOscHighSync.h"
#include "engine/oscillators/TriOscHigh.h"
#include "engine/oscillators/TriOscHighFm.h"
#include "engine/oscillators/TriOscHighSync.h"
#include "tests/support/Spectrum.h"
#include "tests/support/StandInModules.h"
#include "tests/support/Tolerances.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

namespace {

constexpr int kFrames = 64;
constexpr float kSampleRate = 44100.0f;
constexpr double kPi = 3.141592653589793;

// Steps on either side of the table limits.
const float kStepNine = 0.5f / 9.0f;                 // n = 9: corrected saw and pulse
const float kStepEight = 2451.0f / kSampleRate;      // n = 8: 8-harmonic table
const float kStepSeventeen = 1297.0f / kSampleRate;  // n = 17: corrected triangle
const float kStepSixteen = 1298.0f / kSampleRate;    // n = 16: triangle table 7

// Exposes an oscillator's state so tests can place it.
template <class Osc>
class Probe : public Osc {
public:
    using Osc::Osc;
    float& phaseRef() { return this->phase; }
    int count() const { return this->harmonicCount; }
};

template <class Osc>
class SyncProbe : public Osc {
public:
    using Osc::Osc;
    void setPhases(float own, float master) {
        this->phase = own;
        this->masterPhase = master;
    }
};

// An audio block set from outside. An update refills it from `next`, so a
// reader sees the new block only if it pulled this module first.
class SignalModule : public AudioModule {
public:
    explicit SignalModule(SynthContext* context) : AudioModule(context) {}
    void fill(float value) { std::fill(buffer.begin(), buffer.end(), value); }
    void update(std::uint32_t) override {
        ++updates;
        if (next) next(samples());
    }
    void reset(std::uint32_t) override {}
    std::function<void(float*)> next;
    int updates = 0;
};

// A modulator with varied values, some beyond a whole cycle at large depths.
void fillModulator(float* out, int count, float seed) {
    for (int i = 0; i < count; ++i) out[i] = 0.5f * std::sin(0.37f * float(i) + seed) - 0.1f;
}

std::vector<float> copyBlock(const AudioModule& module) {
    return std::vector<float>(module.samples(), module.samples() + module.blockSize());
}

// Phases of the samples of one block from `phase` on.
std::vector<float> phasesOfBlock(float phase, float step) {
    std::vector<float> phases(kFrames);
    for (float& p : phases) {
        p = phase;
        phase = phase + step;
        if (phase >= 1.0f) phase = phase - 1.0f;
    }
    return phases;
}

class HighOscillatorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { buildOscillatorTables(); }

    void render(Module& module) { module.update(++tick); }
    // Leaves one block out, as when the oscillator is not selected.
    void skipBlock() { ++tick; }

    SynthContext context;
    FixedValueModule step{&context, 0.01f};
    FixedValueModule width{&context, 0.5f};
    FixedValueModule depth{&context, 0.0f};
    SignalModule modulator{&context};
    std::uint32_t tick = 0;
};

// Free-running oscillators wired to the fixture's inputs.
struct FreeSet {
    Probe<SawOscHigh> saw;
    Probe<TriOscHigh> tri;
    Probe<PulseOscHigh> pulse;

    FreeSet(SynthContext* context, Module* step, Module* width)
        : saw(context), tri(context), pulse(context) {
        saw.setInput0(step);
        tri.setInput0(step);
        pulse.setInput0(step);
        pulse.setInput1(width);
    }
};

enum class Shape { saw, tri, pulse };

}  // namespace

// Sample values at given steps and phases, on the first block (no crossfade,
// steady width).
TEST_F(HighOscillatorTest, SampleValuesAtGivenStepsAndPhases) {
    const SawWavetable& saw1 = SawWavetableSet::forHarmonics(1);
    const float fiveHarmonicQuarter = SawWavetableSet::forHarmonics(5).samples[313];
    const struct Case {
        Shape shape;
        float step;
        float phase;
        float width;
        float expected;
        float tolerance;
    } cases[] = {
        // Half a sample after the wrap at s = 0.01: the residuals' row 128.
        {Shape::saw, 0.01f, 0.005f, 0.5f, 0.43169163f, 1e-7f},
        {Shape::tri, 0.01f, 0.005f, 0.5f, 0.49126617f, 1e-7f},
        {Shape::pulse, 0.01f, 0.005f, 0.5f, 0.43669163f, 1e-7f},
        // Right at the wrap both sides of the jump meet at 0.
        {Shape::saw, 0.01f, 0.0f, 0.5f, 0.0f, 0.0f},
        // Away from every discontinuity the naive shapes, exactly.
        {Shape::saw, 0.01f, 0.5f, 0.5f, 0.0f, 0.0f},
        {Shape::tri, 0.01f, 0.25f, 0.5f, 0.0f, 0.0f},
        {Shape::tri, 0.005f, 0.7f, 0.5f, 2.0f * 0.7f - 1.5f, 0.0f},
        {Shape::pulse, 0.01f, 0.25f, 0.5f, 0.5f, 0.0f},
        {Shape::pulse, 0.01f, 0.75f, 0.5f, -0.5f, 0.0f},
        // n = 5: phase 0.25 is entry 313 of the 5-harmonic table.
        {Shape::saw, 0.1f, 0.25f, 0.5f, float((1.0 - 1.0 / 3.0 + 1.0 / 5.0) / kPi), 1e-6f},
        {Shape::saw, 0.1f, 0.25f, 0.5f, fiveHarmonicQuarter, 0.0f},
        // s = 0.499: one harmonic, a pure sine shape; the triangle's table 0.
        {Shape::saw, 0.499f, 0.3f, 0.5f, saw1.read(0.3f), 0.0f},
        {Shape::pulse, 0.499f, 0.3f, 0.5f, saw1.read(0.3f) - saw1.read(0.8f), 0.0f},
        {Shape::tri, 0.499f, 0.3f, 0.5f, TriangleWavetableSet::entry(0).read(0.3f), 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "shape " << int(c.shape) << " step " << c.step << " phase " << c.phase);
        FreeSet oscillators(&context, &step, &width);
        step.setValue(c.step);
        width.setValue(c.width);
        AudioModule* module = nullptr;
        switch (c.shape) {
            case Shape::saw:
                oscillators.saw.phaseRef() = c.phase;
                module = &oscillators.saw;
                break;
            case Shape::tri:
                oscillators.tri.phaseRef() = c.phase;
                module = &oscillators.tri;
                break;
            case Shape::pulse:
                oscillators.pulse.phaseRef() = c.phase;
                module = &oscillators.pulse;
                break;
        }
        render(*module);
        EXPECT_NEAR(module->samples()[0], c.expected, c.tolerance);
    }
}

TEST_F(HighOscillatorTest, PulseOfWidthZeroOrOneIsSilent) {
    for (float s : {0.01f, 0.1f, 0.0123f}) {
        for (float w : {0.0f, 1.0f}) {
            Probe<PulseOscHigh> pulse(&context);
            pulse.setInput0(&step);
            pulse.setInput1(&width);
            step.setValue(s);
            width.setValue(w);
            for (int b = 0; b < 4; ++b) {
                render(pulse);
                for (float sample : copyBlock(pulse)) {
                    if (w == 0.0f)
                        ASSERT_EQ(sample, 0.0f) << "step " << s;
                    else
                        ASSERT_NEAR(sample, 0.0f, tolerance::kFloatRounding) << "step " << s;
                }
            }
        }
    }
}

// The harmonic count in 32-bit float and the way it selects: tables above
// 2450 Hz for saw and pulse, above 1297 Hz for the triangle (at 44.1 kHz).
TEST_F(HighOscillatorTest, SwitchesToTablesAtTheLimitFrequencies) {
    const struct {
        float step;
        int harmonics;
    } counts[] = {{kStepNine, 9},
                  {kStepEight, 8},
                  {2449.0f / kSampleRate, 9},
                  {kStepSeventeen, 17},
                  {kStepSixteen, 16},
                  {0.499f, 1},
                  {0.5f, 1},
                  {0.01f, 50},
                  {8.1758f / kSampleRate, 2696}};
    for (const auto& c : counts)
        EXPECT_EQ(oscHigh::harmonicCountFor(c.step), c.harmonics) << c.step;

    // At n = 9 the saw is the naive saw with its residuals, at n = 8 the
    // 8-harmonic partial sum.
    const float phase = 0.4f;
    FreeSet a(&context, &step, &width);
    a.saw.phaseRef() = phase;
    step.setValue(kStepNine);
    render(a.saw);
    EXPECT_EQ(a.saw.count(), 9);
    EXPECT_EQ(a.saw.samples()[0], oscHigh::sawShape(kStepNine).corrected(phase));
    EXPECT_NEAR(a.saw.samples()[0], 0.5f - phase, 0.01f);
    EXPECT_NE(a.saw.samples()[0], SawWavetableSet::forHarmonics(8).read(phase));

    FreeSet b(&context, &step, &width);
    b.saw.phaseRef() = phase;
    b.tri.phaseRef() = phase;
    step.setValue(kStepEight);
    render(b.saw);
    EXPECT_EQ(b.saw.samples()[0], SawWavetableSet::forHarmonics(8).read(phase));
    EXPECT_NE(b.saw.samples()[0], 0.5f - phase);

    // The triangle reads table 7 (odd harmonics to 15) at n = 16 and corrects
    // the naive triangle at n = 17.
    step.setValue(kStepSixteen);
    render(b.tri);
    EXPECT_EQ(b.tri.count(), 16);
    EXPECT_EQ(b.tri.samples()[0], TriangleWavetableSet::entry(7).read(phase));

    FreeSet c(&context, &step, &width);
    c.tri.phaseRef() = phase;
    step.setValue(kStepSeventeen);
    render(c.tri);
    EXPECT_EQ(c.tri.samples()[0], oscHigh::triangleShape(kStepSeventeen).corrected(phase));
    EXPECT_NEAR(c.tri.samples()[0], 0.5f - 2.0f * phase, 0.01f);
    EXPECT_NE(c.tri.samples()[0], TriangleWavetableSet::entry(7).read(phase));
}

// A count change fades over one block from the old way to the new one,
// sample j weighted j/64; the next block uses the new way alone.
TEST_F(HighOscillatorTest, CountChangeCrossfadesOverOneBlock) {
    struct Glide {
        Shape shape;
        float from;
        float to;
    };
    const Glide glides[] = {
        {Shape::saw, kStepNine, kStepEight},  // corrected -> table
        {Shape::saw, kStepEight, kStepNine},  // table -> corrected
        {Shape::saw, 0.1f, 0.12f},            // 5 -> 4 harmonics, table -> table
        {Shape::tri, kStepSeventeen, kStepSixteen},
        {Shape::tri, kStepSixteen, kStepSeventeen},
        {Shape::tri, 0.5f / 3.0f, 0.5f / 4.0f},  // 3 -> 4: one table faded with itself
        {Shape::pulse, kStepNine, kStepEight},
        {Shape::pulse, kStepEight, kStepNine},
    };
    for (const Glide& g : glides) {
        SCOPED_TRACE(testing::Message()
                     << "shape " << int(g.shape) << " " << g.from << " -> " << g.to);
        FreeSet oscillators(&context, &step, &width);
        width.setValue(0.4f);
        AudioModule* module = g.shape == Shape::saw ? static_cast<AudioModule*>(&oscillators.saw)
                              : g.shape == Shape::tri
                                  ? static_cast<AudioModule*>(&oscillators.tri)
                                  : static_cast<AudioModule*>(&oscillators.pulse);
        float& phase = g.shape == Shape::saw   ? oscillators.saw.phaseRef()
                       : g.shape == Shape::tri ? oscillators.tri.phaseRef()
                                               : oscillators.pulse.phaseRef();
        phase = 0.93f;
        step.setValue(g.from);
        render(*module);
        step.setValue(g.to);
        const std::vector<float> phases = phasesOfBlock(phase, g.to);
        render(*module);
        const std::vector<float> fade = copyBlock(*module);
        const std::vector<float> nextPhases = phasesOfBlock(phase, g.to);
        render(*module);
        const std::vector<float> after = copyBlock(*module);

        const int oldCount = oscHigh::harmonicCountFor(g.from);
        const int newCount = oscHigh::harmonicCountFor(g.to);
        for (int j = 0; j < kFrames; ++j) {
            const float w = float(j) / 64.0f;
            float oldValue = 0.0f, newValue = 0.0f, nextValue = 0.0f;
            switch (g.shape) {
                case Shape::saw: {
                    const auto shape = oscHigh::sawShape(g.to);
                    auto value = [&](int count, float p) {
                        return count <= 8 ? SawWavetableSet::forHarmonics(count).read(p)
                                          : shape.corrected(p);
                    };
                    oldValue = value(oldCount, phases[j]);
                    newValue = value(newCount, phases[j]);
                    nextValue = value(newCount, nextPhases[j]);
                    break;
                }
                case Shape::tri: {
                    const auto shape = oscHigh::triangleShape(g.to);
                    auto value = [&](int count, float p) {
                        return count <= 16 ? TriangleWavetableSet::forHarmonics(count).read(p)
                                           : shape.corrected(p);
                    };
                    oldValue = value(oldCount, phases[j]);
                    newValue = value(newCount, phases[j]);
                    nextValue = value(newCount, nextPhases[j]);
                    break;
                }
                case Shape::pulse: {
                    auto shape = oscHigh::pulseShape(g.to, 0.4f, 0.0f);
                    auto value = [&](int count, float p) {
                        const oscHigh::PulseShape::Point point = shape.at(p);
                        return count <= 8 ? oscHigh::PulseShape::tableValue(
                                                &SawWavetableSet::forHarmonics(count), point)
                                          : shape.corrected(point);
                    };
                    oldValue = value(oldCount, phases[j]);
                    newValue = value(newCount, phases[j]);
                    nextValue = value(newCount, nextPhases[j]);
                    break;
                }
            }
            ASSERT_EQ(fade[j], (1.0f - w) * oldValue + w * newValue) << "sample " << j;
            ASSERT_EQ(after[j], nextValue) << "sample " << j;
        }
    }
}

// After a reset or a missed block the first block has no crossfade and the
// pulse no width ramp.
TEST_F(HighOscillatorTest, FirstBlockAfterResetOrMissedBlockHasNoCrossfade) {
    for (bool viaReset : {false, true}) {
        SCOPED_TRACE(viaReset ? "reset" : "missed block");
        FreeSet glided(&context, &step, &width);
        FreeSet fresh(&context, &step, &width);
        step.setValue(kStepNine);
        width.setValue(0.2f);
        render(glided.saw);
        render(glided.pulse);
        step.setValue(kStepEight);
        width.setValue(0.6f);
        if (viaReset) {
            glided.saw.resetState();
            glided.pulse.resetState();
        } else {
            skipBlock();
        }
        fresh.saw.phaseRef() = glided.saw.phaseRef();
        fresh.pulse.phaseRef() = glided.pulse.phaseRef();
        const std::vector<float> sawPhases = phasesOfBlock(glided.saw.phaseRef(), kStepEight);
        const std::vector<float> pulsePhases = phasesOfBlock(glided.pulse.phaseRef(), kStepEight);
        ++tick;
        glided.saw.update(tick);
        glided.pulse.update(tick);
        fresh.saw.update(tick);
        fresh.pulse.update(tick);
        EXPECT_EQ(copyBlock(glided.saw), copyBlock(fresh.saw));
        EXPECT_EQ(copyBlock(glided.pulse), copyBlock(fresh.pulse));
        // A pure 8-harmonic table, the pulse at the new width throughout.
        const SawWavetable& table = SawWavetableSet::forHarmonics(8);
        for (int j = 0; j < kFrames; ++j) {
            float second = pulsePhases[j] - 0.6f;
            if (second < 0.0f) second = second + 1.0f;
            ASSERT_EQ(glided.saw.samples()[j], table.read(sawPhases[j])) << j;
            ASSERT_EQ(glided.pulse.samples()[j], table.read(pulsePhases[j]) - table.read(second))
                << j;
        }
    }
}

// With both counts above the limit the output does not depend on n: a pitch
// change there never starts a crossfade.
TEST_F(HighOscillatorTest, NoCrossfadeWhileBothCountsAreAboveTheLimit) {
    const struct {
        float from;
        float to;
    } changes[] = {{0.01f, 0.0125f}, {kStepNine, 0.02f}, {kStepSeventeen, 0.005f}};
    for (const auto& c : changes) {
        FreeSet glided(&context, &step, &width);
        FreeSet fresh(&context, &step, &width);
        step.setValue(c.from);
        render(glided.saw);
        render(glided.tri);
        render(glided.pulse);
        fresh.saw.phaseRef() = glided.saw.phaseRef();
        fresh.tri.phaseRef() = glided.tri.phaseRef();
        fresh.pulse.phaseRef() = glided.pulse.phaseRef();
        step.setValue(c.to);
        ++tick;
        for (AudioModule* m : std::initializer_list<AudioModule*>{
                 &glided.saw, &glided.tri, &glided.pulse, &fresh.saw, &fresh.tri, &fresh.pulse})
            m->update(tick);
        EXPECT_EQ(copyBlock(glided.saw), copyBlock(fresh.saw)) << c.from;
        EXPECT_EQ(copyBlock(glided.pulse), copyBlock(fresh.pulse)) << c.from;
        EXPECT_EQ(copyBlock(glided.tri), copyBlock(fresh.tri)) << c.from;
    }
}

// (phase - W) + 1 can round to exactly 1.0; the read must stay in the table
// and take that position as 0.0, where both sides of the edge meet.
TEST_F(HighOscillatorTest, PulseSecondPhaseOfExactlyOneReadsAsZero) {
    const float phase = std::ldexp(1.0f, -30);
    const float edgeWidth = std::ldexp(1.0f, -29);
    ASSERT_EQ((phase - edgeWidth) + 1.0f, 1.0f);
    const SawWavetable& table = SawWavetableSet::forHarmonics(5);

    Probe<PulseOscHigh> pulse(&context);
    pulse.setInput0(&step);
    pulse.setInput1(&width);
    step.setValue(0.1f);
    width.setValue(edgeWidth);
    pulse.phaseRef() = phase;
    render(pulse);
    EXPECT_EQ(pulse.samples()[0], table.read(phase) - table.read(0.0f));

    Probe<PulseOscHighFm> fm(&context);
    fm.setInput0(&modulator);
    fm.setInput1(&step);
    fm.setInput2(&width);
    fm.setInput3(&depth);
    modulator.fill(0.0f);
    depth.setValue(1.0f);
    fm.phaseRef() = phase;
    render(fm);
    EXPECT_EQ(fm.samples()[0], table.read(phase) - table.read(0.0f));

    // The corrected way meets at the edge from either side: about 0.
    Probe<PulseOscHigh> low(&context);
    low.setInput0(&step);
    low.setInput1(&width);
    step.setValue(0.01f);
    low.phaseRef() = phase;
    render(low);
    EXPECT_NEAR(low.samples()[0], 0.0f, 1e-4f);
}

TEST_F(HighOscillatorTest, SineReadsTheSineTablePerSample) {
    Probe<SinOscHigh> sine(&context);
    sine.setInput0(&step);
    step.setValue(0.25f);
    sine.phaseRef() = 0.0f;
    render(sine);
    const float expected[] = {0.0f, 0.5f, 0.0f, -0.5f};
    for (int i = 0; i < kFrames; ++i) ASSERT_EQ(sine.samples()[i], expected[i % 4]) << i;
    EXPECT_EQ(sine.phaseRef(), 0.0f);

    step.setValue(0.0123f);
    sine.phaseRef() = 0.3f;
    render(sine);
    const std::vector<float> phases = phasesOfBlock(0.3f, 0.0123f);
    for (int i = 0; i < kFrames; ++i)
        ASSERT_NEAR(sine.samples()[i], 0.5 * std::sin(2.0 * kPi * phases[i]), 2e-7) << i;
}

namespace {

// Runs a free-running oscillator and its FM form side by side over blocks of
// changing pitch (crossing the table limits) and width, and returns both
// outputs.
struct PairRun {
    std::vector<float> free;
    std::vector<float> fm;
};

const float kPitchRun[] = {0.01f,        kStepNine,      kStepEight, 0.1f, 0.1f,
                           kStepSixteen, kStepSeventeen, 0.01f,      0.3f};

}  // namespace

class HighFmTest : public HighOscillatorTest {
protected:
    template <class Free, class Fm>
    PairRun run(const std::vector<float>& depths) {
        Probe<Free> free(&context);
        Probe<Fm> fm(&context);
        free.setInput0(&step);
        fm.setInput0(&modulator);
        fm.setInput1(&step);
        if constexpr (Fm::inputCount == 4) {
            free.setInput1(&width);
            fm.setInput2(&width);
            fm.setInput3(&depth);
        } else {
            fm.setInput2(&depth);
        }
        free.phaseRef() = 0.77f;
        fm.phaseRef() = 0.77f;
        PairRun result;
        int b = 0;
        for (float s : kPitchRun) {
            step.setValue(s);
            width.setValue(0.3f + 0.05f * float(b));
            depth.setValue(depths[b % depths.size()]);
            ++tick;
            free.update(tick);
            fm.update(tick);
            const std::vector<float> a = copyBlock(free), c = copyBlock(fm);
            result.free.insert(result.free.end(), a.begin(), a.end());
            result.fm.insert(result.fm.end(), c.begin(), c.end());
            ++b;
        }
        return result;
    }

    template <class Free, class Fm>
    void expectSameAsFree(const std::vector<float>& depths, const char* name) {
        const PairRun r = run<Free, Fm>(depths);
        EXPECT_EQ(r.free, r.fm) << name;
    }

    template <class Free, class Fm>
    void expectDifferentFromFree(const std::vector<float>& depths, const char* name) {
        const PairRun r = run<Free, Fm>(depths);
        EXPECT_NE(r.free, r.fm) << name;
    }

    void SetUp() override {
        modulator.next = [this](float* out) { fillModulator(out, kFrames, float(tick)); };
    }
};

// Depth 0.001 and below in this and the previous block renders the plain
// high-quality waveform, sample for sample, crossfades included; any depth
// above 0.001 in either block takes the modulated path.
TEST_F(HighFmTest, NegligibleDepthRendersThePlainForm) {
    const std::vector<float> negligible = {0.001f, 0.0f, 0.0005f, 0.001f};
    expectSameAsFree<SinOscHigh, SinOscHighFm>(negligible, "sine");
    expectSameAsFree<SawOscHigh, SawOscHighFm>(negligible, "saw");
    expectSameAsFree<TriOscHigh, TriOscHighFm>(negligible, "triangle");
    expectSameAsFree<PulseOscHigh, PulseOscHighFm>(negligible, "pulse");

    const std::vector<float> justAbove = {0.0011f};
    expectDifferentFromFree<SinOscHigh, SinOscHighFm>(justAbove, "sine");
    expectDifferentFromFree<SawOscHigh, SawOscHighFm>(justAbove, "saw");
    expectDifferentFromFree<TriOscHigh, TriOscHighFm>(justAbove, "triangle");
    expectDifferentFromFree<PulseOscHigh, PulseOscHighFm>(justAbove, "pulse");
}

// A silent modulator on the modulated path gives the plain waveform exactly,
// with the same harmonic counts and crossfade weights.
TEST_F(HighFmTest, SilentModulatorOnTheModulatedPathGivesThePlainForm) {
    modulator.next = [](float* out) { std::fill(out, out + kFrames, 0.0f); };
    const std::vector<float> depths = {3.0f, 0.5f, 8.0f};
    expectSameAsFree<SinOscHigh, SinOscHighFm>(depths, "sine");
    expectSameAsFree<SawOscHigh, SawOscHighFm>(depths, "saw");
    expectSameAsFree<TriOscHigh, TriOscHighFm>(depths, "triangle");
    expectSameAsFree<PulseOscHigh, PulseOscHighFm>(depths, "pulse");
}

// Whole cycles of deviation, up or down, wrap away.
TEST_F(HighFmTest, WholeCyclesOfDeviationWrapAway) {
    const struct {
        float modulatorValue;
        float depth;
    } cases[] = {{0.5f, 2.0f}, {-0.5f, 2.0f}, {-0.5f, 8.0f}, {0.25f, 8.0f}};
    for (const auto& c : cases) {
        modulator.next = [&](float* out) { std::fill(out, out + kFrames, c.modulatorValue); };
        const PairRun saw = run<SawOscHigh, SawOscHighFm>({c.depth});
        const PairRun pulse = run<PulseOscHigh, PulseOscHighFm>({c.depth});
        // The first block ramps no depth (none before), so every block has x
        // equal to the phase to within f32 rounding.
        for (std::size_t i = 0; i < saw.free.size(); ++i) {
            ASSERT_NEAR(saw.fm[i], saw.free[i], 2e-5f) << i;
            ASSERT_NEAR(pulse.fm[i], pulse.free[i], 2e-5f) << i;
        }
    }
    // A deep negative deviation never reads a table below its start.
    modulator.next = [](float* out) { std::fill(out, out + kFrames, -0.37f); };
    const PairRun tri = run<TriOscHigh, TriOscHighFm>({8.0f});
    for (float sample : tri.fm) ASSERT_TRUE(std::fabs(sample) < 0.6f) << sample;
}

// A depth change ramps across the block: 4/64, 8/64, ..., 4.
TEST_F(HighFmTest, DepthRampsAcrossTheBlock) {
    const float m = 0.1f;
    modulator.next = [&](float* out) { std::fill(out, out + kFrames, m); };
    Probe<SinOscHighFm> fm(&context);
    fm.setInput0(&modulator);
    fm.setInput1(&step);
    fm.setInput2(&depth);
    step.setValue(0.0123f);
    depth.setValue(0.0f);
    render(fm);
    depth.setValue(4.0f);
    const std::vector<float> phases = phasesOfBlock(fm.phaseRef(), 0.0123f);
    render(fm);
    for (int k = 0; k < kFrames; ++k) {
        const float d = float(k + 1) * (4.0f / 64.0f);
        ASSERT_EQ(fm.samples()[k], 0.5f * sineLookup(wrapModulatedPhase(d * m + phases[k]))) << k;
    }
    // Steady depth 4 next: no ramp.
    const std::vector<float> steady = phasesOfBlock(fm.phaseRef(), 0.0123f);
    render(fm);
    for (int k = 0; k < kFrames; ++k)
        ASSERT_EQ(fm.samples()[k], 0.5f * sineLookup(wrapModulatedPhase(4.0f * m + steady[k])))
            << k;
}

// The modulator is pulled before the FM oscillator reads it.
TEST_F(HighFmTest, PullsTheModulatorBeforeItsOwnBlock) {
    float level = 0.0f;
    modulator.next = [&](float* out) { std::fill(out, out + kFrames, level); };
    Probe<SawOscHighFm> fm(&context);
    Probe<SawOscHigh> plain(&context);
    fm.setInput0(&modulator);
    fm.setInput1(&step);
    fm.setInput2(&depth);
    plain.setInput0(&step);
    depth.setValue(1.0f);
    fm.phaseRef() = plain.phaseRef() = 0.2f;
    modulator.fill(0.3f);  // stale block: would differ from the plain saw
    level = 0.0f;          // the block the pull produces
    const int before = modulator.updates;
    render(fm);
    render(plain);
    EXPECT_EQ(modulator.updates, before + 1);
    EXPECT_EQ(copyBlock(fm), copyBlock(plain));
}

// With sync on, the high quality renders exactly as the middle quality.
TEST_F(HighOscillatorTest, HighSyncClassesRenderAsMiddleSync) {
    FixedValueModule master(&context, 0.0171f);
    auto compare = [&](auto& high, auto& middle) {
        high.setInput0(&step);
        high.setInput1(&master);
        middle.setInput0(&step);
        middle.setInput1(&master);
        if constexpr (std::remove_reference_t<decltype(high)>::inputCount == 3) {
            high.setInput2(&width);
            middle.setInput2(&width);
        }
        high.setPhases(0.6f, 0.9f);
        middle.setPhases(0.6f, 0.9f);
        for (int b = 0; b < 6; ++b) {
            step.setValue(0.0123f + 0.003f * float(b));
            width.setValue(0.2f + 0.1f * float(b));
            ++tick;
            high.update(tick);
            middle.update(tick);
            ASSERT_EQ(copyBlock(high), copyBlock(middle)) << "block " << b;
        }
    };
    SyncProbe<SinOscHighSync> sinHigh(&context);
    SyncProbe<SinOscMiddleSync> sinMiddle(&context);
    compare(sinHigh, sinMiddle);
    SyncProbe<TriOscHighSync> triHigh(&context);
    SyncProbe<TriOscMiddleSync> triMiddle(&context);
    compare(triHigh, triMiddle);
    SyncProbe<SawOscHighSync> sawHigh(&context);
    SyncProbe<SawOscMiddleSync> sawMiddle(&context);
    compare(sawHigh, sawMiddle);
    SyncProbe<PulseOscHighSync> pulseHigh(&context);
    SyncProbe<PulseOscMiddleSync> pulseMiddle(&context);
    compare(pulseHigh, pulseMiddle);
}

namespace {

// A step of m/16384 cycles puts every harmonic and alias of a 16384-sample
// FFT exactly on a bin: 1858 gives 5001.1 Hz at 44.1 kHz.
constexpr int kFftSize = 16384;

template <class Osc>
std::vector<float> renderSaw(SynthContext* context, float stepValue, std::uint32_t& tick) {
    FixedValueModule stepModule(context, stepValue);
    Osc osc(context);
    osc.setInput0(&stepModule);
    osc.update(++tick);  // settle the first block
    std::vector<float> signal;
    while (int(signal.size()) < kFftSize) {
        osc.update(++tick);
        signal.insert(signal.end(), osc.samples(), osc.samples() + osc.blockSize());
    }
    return signal;
}

}  // namespace

TEST_F(HighOscillatorTest, HighQualitySawKeepsAliasesFarBelowLowQuality) {
    const float fiveKilohertz = 1858.0f / float(kFftSize);
    const double hz = double(fiveKilohertz) * kSampleRate;
    const Spectrum low(renderSaw<SawOscLow>(&context, fiveKilohertz, tick), kSampleRate);
    const Spectrum high(renderSaw<SawOscHigh>(&context, fiveKilohertz, tick), kSampleRate);
    const double guard = 6.0 * low.binWidth();
    const Spectrum::AliasReport lowAliases = low.aliases(hz, guard);
    const Spectrum::AliasReport highAliases = high.aliases(hz, guard);
    EXPECT_LE(highAliases.strongestAliasRelativeDb, lowAliases.strongestAliasRelativeDb - 40.0)
        << "low " << lowAliases.strongestAliasRelativeDb << " dB, high "
        << highAliases.strongestAliasRelativeDb << " dB";
    // The four harmonics below half the sample rate keep their 1/k levels.
    for (int k = 1; k <= 4; ++k)
        EXPECT_NEAR(high.peakAmplitudeNear(k * hz, guard), 1.0 / (kPi * k), 0.002) << k;
}

// The corrected saw's block render works four samples at a time; each
// sample must be exactly SawShape::corrected at the running phase, for low
// notes (residuals only near the wrap), high ones (residuals on most
// samples) and the top of the corrected range, over many blocks.
TEST(SawOscHighBlock, CorrectedBlockEqualsTheShapeSampleBySample) {
    buildOscillatorTables();
    for (const float step : {0.0007f, 0.01f, 440.0f / 44100.0f, 0.04f, 0.5f / 9.0f}) {
        float phase = 0.123f;
        float reference = phase;
        int harmonics = oscHigh::harmonicCountFor(step);
        ASSERT_GT(harmonics, oscHigh::SawShape::limit);
        std::vector<float> out(64);
        for (int block = 0; block < 50; ++block) {
            const oscHigh::BlockPlan<oscHigh::SawShape> plan(harmonics, harmonics);
            ASSERT_EQ(plan.way, oscHigh::Way::corrected);
            oscHigh::renderBlock(out.data(), 64, phase, step, oscHigh::sawShape(step), plan);
            const oscHigh::SawShape shape = oscHigh::sawShape(step);
            for (int i = 0; i < 64; ++i) {
                const float expected = shape.corrected(reference);
                ASSERT_EQ(std::memcmp(&expected, &out[i], sizeof(float)), 0)
                    << "step " << step << " block " << block << " sample " << i;
                reference = reference + step;
                if (reference >= 1.0f) reference = reference - 1.0f;
            }
            ASSERT_EQ(phase, reference);
        }
    }
}

// The corrected pulse's block renders, free-running and phase-modulated, work
// four samples at a time; each sample must be exactly PulseShape::corrected at
// the point the scalar loop reaches (width ramped before each sample, depth
// ramped and the modulated phase wrapped), over widths that ramp up, down and
// to the edges, and over many blocks.
TEST(PulseOscHighBlock, CorrectedBlocksEqualTheShapeSampleBySample) {
    buildOscillatorTables();
    struct Ramp {
        float width;
        float widthStep;
        float depth;
        float depthStep;
    };
    const Ramp ramps[] = {{0.5f, 0.0f, 0.0f, 0.0f},
                          {0.1f, 0.8f / 64.0f, 0.2f, 0.01f},
                          {0.95f, -0.9f / 64.0f, 1.5f, -0.02f},
                          {0.0f, 1.0f / 64.0f, 3.0f, 0.0f}};
    std::vector<float> modulator(64);
    for (int i = 0; i < 64; ++i) modulator[i] = std::sin(0.37f * float(i)) * 1.3f;
    for (const bool modulated : {false, true}) {
        for (const float step : {0.0007f, 0.01f, 440.0f / 44100.0f, 0.04f, 0.5f / 9.0f}) {
            for (const Ramp& ramp : ramps) {
                float phase = 0.123f;
                float reference = phase;
                int harmonics = oscHigh::harmonicCountFor(step);
                ASSERT_GT(harmonics, oscHigh::PulseShape::limit);
                std::vector<float> out(64);
                for (int block = 0; block < 20; ++block) {
                    const oscHigh::BlockPlan<oscHigh::PulseShape> plan(harmonics, harmonics);
                    ASSERT_EQ(plan.way, oscHigh::Way::corrected);
                    const oscHigh::PulseShape shape =
                        oscHigh::pulseShape(step, ramp.width, ramp.widthStep);
                    if (modulated)
                        oscHigh::renderModulatedBlock(out.data(), 64, phase, step, modulator.data(),
                                                      ramp.depth, ramp.depthStep, shape, plan);
                    else
                        oscHigh::renderBlock(out.data(), 64, phase, step, shape, plan);
                    oscHigh::PulseShape scalar = shape;
                    float d = ramp.depth;
                    for (int i = 0; i < 64; ++i) {
                        float x = reference;
                        if (modulated) {
                            d = d + ramp.depthStep;
                            x = wrapModulatedPhase(d * modulator[i] + reference);
                        }
                        const float expected = scalar.corrected(scalar.at(x));
                        ASSERT_EQ(std::memcmp(&expected, &out[i], sizeof(float)), 0)
                            << "modulated " << modulated << " step " << step << " block " << block
                            << " sample " << i;
                        reference = reference + step;
                        if (reference >= 1.0f) reference = reference - 1.0f;
                    }
                    ASSERT_EQ(phase, reference);
                }
            }
        }
    }
}
