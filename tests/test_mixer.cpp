#include "engine/framework/FastMath.h"
#include "engine/framework/RandomSource.h"
#include "engine/framework/SynthContext.h"
#include "engine/oscillators/OscillatorTables.h"
#include "engine/oscillators/SawOscHigh.h"
#include "engine/oscillators/SawOscHighFm.h"
#include "engine/voice/MixerSection.h"
#include "engine/voice/MixerSum.h"
#include "tests/support/Spectrum.h"
#include "tests/support/StandInModules.h"
#include "tests/support/Tolerances.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace {

// Stands in for an oscillator section: its current holder is whatever the
// test sets.
struct StandInOscSection {
    // Not owned. After a test swaps this pointer it calls connectOsc1() or connectOsc2(), which is
    // when the mixer is made to follow the new holder.
    ModuleHolder* holder;
    ModuleHolder* getOutput() const { return holder; }
};

// A mixer wired to constant oscillators (0.5 and -0.25) and constant routes.
struct MixerRig {
    explicit MixerRig(int voices = 1)
        : osc1Constant(&context, 0.5f),
          osc2Constant(&context, -0.25f),
          osc1Route(&context, 0.0f),
          osc2Route(&context, 0.0f),
          ringRoute(&context, 0.0f),
          noiseRoute(&context, 0.0f),
          osc1{&osc1Constant},
          osc2{&osc2Constant},
          mixer(&context, &osc1, &osc2, &osc1Route, &osc2Route, &ringRoute, &noiseRoute) {
        context.setVoiceCount(voices);
    }

    // One voice's mix-sum module.
    struct MixSumView {
        Module* module;
        const float* render(std::uint32_t tick) {
            module->update(tick);
            return static_cast<AudioModule*>(module)->samples();
        }
    };
    MixSumView sum(int voice = 0) { return MixSumView{mixer.mixSumHolder()->moduleAt(voice, 0)}; }

    // Counts how often the constant was computed. The count stands still over a block in which no
    // reader pulled it, which the output alone cannot show.
    int osc1Pulls() const { return osc1Constant.constant()->processCount(); }
    int osc2Pulls() const { return osc2Constant.constant()->processCount(); }

    // Declaration order is construction order here. The holders take the context's address and the
    // mixer takes the addresses of everything above it, so the mixer has to stay last; it is then
    // also destroyed first.
    SynthContext context;
    ConstantAudioHolder osc1Constant;
    ConstantAudioHolder osc2Constant;
    ConstantHolder osc1Route;
    ConstantHolder osc2Route;
    ConstantHolder ringRoute;
    ConstantHolder noiseRoute;
    StandInOscSection osc1;
    StandInOscSection osc2;
    MixerSection mixer;
};

constexpr int kBlock = 64;

// Share of a level change reached at sample i: 1/64 at sample 0 and exactly 1 at sample 63. The
// first sample has already moved and the last one lands on the target.
float ramp(int i) { return static_cast<float>(i + 1) / static_cast<float>(kBlock); }

}  // namespace

TEST(MixerSum, LevelsRampFromThePreviousBlockAndASilencedSourceIsDropped) {
    MixerRig rig;
    rig.sum().render(1);  // all levels off
    EXPECT_EQ(rig.osc1Pulls(), 0);

    rig.mixer.setOsc1Level(1.0f);
    const float* out = rig.sum().render(2);
    for (int i = 0; i < kBlock; ++i) ASSERT_FLOAT_EQ(out[i], 0.5f * ramp(i)) << i;
    out = rig.sum().render(3);
    for (int i = 0; i < kBlock; ++i) ASSERT_FLOAT_EQ(out[i], 0.5f) << i;

    // Turned off: summed once more while ramping down, then not pulled.
    rig.mixer.setOsc1Level(0.0f);
    out = rig.sum().render(4);
    for (int i = 0; i < kBlock; ++i)
        ASSERT_NEAR(out[i], 0.5f * (1.0f - ramp(i)), tolerance::kFloatRounding) << i;
    const int pullsBefore = rig.osc1Pulls();
    out = rig.sum().render(5);
    EXPECT_EQ(rig.osc1Pulls(), pullsBefore);
    for (int i = 0; i < kBlock; ++i) ASSERT_EQ(out[i], 0.0f);
}

TEST(MixerSum, SourcesAtOrBelowTheOffLevelAreNeitherPulledNorSummed) {
    struct Case {
        const char* what;
        float osc1Level;
        float osc1Route;
        bool pulled;
    };
    const Case cases[] = {
        {"all off", 0.0f, 0.0f, false},
        {"exactly 1e-5 is off", 1e-5f, 0.0f, false},
        {"just above 1e-5 is on", 1.01e-5f, 0.0f, true},
        {"-0.5 plus modulation 0.3 limits to 0", -0.5f, 0.3f, false},
        {"0.2 plus modulation 0.3", 0.2f, 0.3f, true},
    };
    for (const Case& c : cases) {
        MixerRig rig;
        rig.mixer.setOsc1Level(c.osc1Level);
        rig.osc1Route.setValue(c.osc1Route);
        rig.sum().render(1);
        const float* out = rig.sum().render(2);
        EXPECT_EQ(rig.osc1Pulls() > 0, c.pulled) << c.what;
        EXPECT_EQ(rig.osc2Pulls(), 0) << c.what;
        EXPECT_EQ(rig.mixer.ringModulatorHolder()->moduleAt(0, 0)->stamp(), kUnstamped) << c.what;
        EXPECT_EQ(rig.mixer.noiseHolder()->generator()->stamp(), kUnstamped) << c.what;
        const float level = clampNonNegative(c.osc1Level + c.osc1Route);
        EXPECT_FLOAT_EQ(out[kBlock - 1], c.pulled ? 0.5f * level : 0.0f) << c.what;
    }
}

TEST(MixerSum, SourcesAddWithTheirLevelsAndTheRingModulatorPullsBothOscillators) {
    MixerRig rig;
    rig.mixer.setRingModLevel(1.0f);
    rig.sum().render(1);
    rig.sum().render(2);
    // Only the ring modulator is audible, but it reads both oscillators.
    EXPECT_GT(rig.osc1Pulls(), 0);
    EXPECT_GT(rig.osc2Pulls(), 0);
    EXPECT_FLOAT_EQ(rig.sum().render(3)[10], 0.5f * -0.25f);

    rig.mixer.setOsc1Level(2.0f);
    rig.mixer.setOsc2Level(0.5f);
    rig.mixer.setRingModLevel(0.0f);
    rig.sum().render(4);
    EXPECT_FLOAT_EQ(rig.sum().render(5)[0], 2.0f * 0.5f + 0.5f * -0.25f);
    // The ring modulator ramped out in block 4 and is not computed in block 5.
    EXPECT_EQ(rig.mixer.ringModulatorHolder()->moduleAt(0, 0)->stamp(), 4u);
}

TEST(MixerSum, AMixThatMissedABlockRampsUpFromSilence) {
    MixerRig rig;
    rig.mixer.setOsc1Level(1.0f);
    rig.sum().render(1);
    rig.sum().render(2);
    const float* out = rig.sum().render(4);  // block 3 skipped
    for (int i = 0; i < kBlock; ++i) ASSERT_FLOAT_EQ(out[i], 0.5f * ramp(i)) << i;
    // A reset pass, then the first tick, also starts from silence.
    rig.sum().module->reset(0);
    out = rig.sum().render(1);
    EXPECT_FLOAT_EQ(out[0], 0.5f * ramp(0));
}

TEST(MixerSection, EveryVoiceHearsTheSameNoiseBlock) {
    SynthContext context;
    context.setVoiceCount(4);
    VoiceValueHolder voiceValues(&context);
    AudioSumHolder<1> perVoice(&context);  // voice v plays the constant v
    perVoice.setInputSource0(&voiceValues);
    ConstantHolder route(&context, 0.0f);
    StandInOscSection osc1{&perVoice};
    StandInOscSection osc2{&perVoice};
    MixerSection mixer(&context, &osc1, &osc2, &route, &route, &route, &route);
    EXPECT_EQ(mixer.mixSumHolder()->voiceCount(), 4);
    EXPECT_EQ(mixer.ringModulatorHolder()->voiceCount(), 4);
    EXPECT_EQ(mixer.noiseHolder()->voiceCount(), 1);

    mixer.setNoiseLevel(1.0f);
    mixer.setNoiseColor(5000.0f);
    for (std::uint32_t tick = 1; tick <= 3; ++tick) {
        std::vector<std::vector<float>> blocks;
        for (int voice = 0; voice < 4; ++voice) {
            Module* sum = mixer.mixSumHolder()->moduleAt(voice, 0);
            sum->update(tick);
            const float* samples = static_cast<AudioModule*>(sum)->samples();
            blocks.emplace_back(samples, samples + kBlock);
        }
        for (int voice = 1; voice < 4; ++voice)
            EXPECT_EQ(blocks[voice], blocks[0]) << "voice " << voice << " block " << tick;
        EXPECT_NE(blocks[0], std::vector<float>(kBlock, 0.0f));
    }
    // Oscillators (levels off) were not pulled by any voice.
    EXPECT_EQ(perVoice.sum(2)->processCount(), 0);
}

TEST(NoiseGenerator, DrawsTheNextNumbersOfTheSharedSequence) {
    SynthContext context;
    FixedValueModule colour(&context, 0.499f * 44100.0f);
    NoiseGenerator noise(&context);
    noise.setInput0(&colour);

    randomSeed.store(777u);
    noise.update(1);
    EXPECT_EQ(randomSeed.load(), randomStepMany(777u, kBlock));

    // From rest: s = 0 and the new coefficients from the first sample, so
    // sample 0 is (r - 1.5) g, then y = x + s, s = b y + x.
    const double t = std::tan(std::numbers::pi * 0.499 / 2.0);
    const double g = t / (1.0 + t);
    const double b = 1.0 - 2.0 * g;
    std::uint32_t seed = 777u;
    double s = 0.0;
    for (int i = 0; i < kBlock; ++i) {
        seed = randomStep(seed);
        const double r = std::bit_cast<float>((seed & 0x7FFFFFu) | 0x3F800000u);
        const double x = (r - 1.5) * g;
        const double y = x + s;
        ASSERT_NEAR(noise.samples()[i], y, tolerance::kAccumulatedRounding) << i;
        s = b * y + x;
    }
}

TEST(NoiseGenerator, ColourShapesTheSpectrumAndIsCappedBelowHalfTheRate) {
    SynthContext context;
    FixedValueModule colour(&context, 1000.0f);
    NoiseGenerator noise(&context);
    noise.setInput0(&colour);
    std::vector<float> signal;
    for (std::uint32_t tick = 1; tick <= 256; ++tick) {
        noise.update(tick);
        signal.insert(signal.end(), noise.samples(), noise.samples() + kBlock);
    }
    const Spectrum spectrum(signal, 44100.0);
    const auto bandLevel = [&](double from, double to) {
        double sum = 0.0;
        int count = 0;
        for (std::size_t bin = 0; bin < spectrum.binCount(); ++bin) {
            const double hz = bin * spectrum.binWidth();
            if (hz >= from && hz <= to) {
                sum += spectrum.magnitude(bin) * spectrum.magnitude(bin);
                ++count;
            }
        }
        return 10.0 * std::log10(sum / count);
    };
    // A one-pole lowpass with its corner at half the colour (500 Hz): about
    // 20 dB down a decade above it.
    const double low = bandLevel(50.0, 150.0);
    const double high = bandLevel(4500.0, 5500.0);
    EXPECT_LT(high - low, -16.0);
    EXPECT_GT(high - low, -24.0);

    // Any colour from 0.499 of the sample rate up renders the same.
    const auto renderWithColour = [&](float hz) {
        NoiseGenerator capped(&context);
        FixedValueModule cappedColour(&context, hz);
        capped.setInput0(&cappedColour);
        randomSeed.store(4242u);
        std::vector<float> out;
        for (std::uint32_t tick = 1; tick <= 4; ++tick) {
            capped.update(tick);
            out.insert(out.end(), capped.samples(), capped.samples() + kBlock);
        }
        return out;
    };
    const std::vector<float> atCap = renderWithColour(0.499f * 44100.0f);
    EXPECT_EQ(renderWithColour(40000.0f), atCap);
    EXPECT_EQ(renderWithColour(1e9f), atCap);
    for (float y : atCap) ASSERT_LE(std::fabs(y), 0.5f);
}

TEST(NoiseGenerator, ColourChangesRampAndAGapRestartsWithoutRamp) {
    SynthContext context;
    FixedValueModule colour(&context, 200.0f);
    NoiseGenerator noise(&context);
    noise.setInput0(&colour);
    noise.update(1);
    noise.update(2);
    EXPECT_NE(noise.filterState(), 0.0f);

    // A change mid-stream ramps: the block differs from one that started at
    // the new colour with the same state and numbers.
    colour.setValue(15000.0f);
    NoiseGenerator reference(&context);
    reference.setInput0(&colour);
    const std::uint32_t seed = randomSeed.load();
    noise.update(3);
    const std::vector<float> ramped(noise.samples(), noise.samples() + kBlock);

    // After a gap the generator starts from rest at the new colour, exactly
    // as a new generator does.
    randomSeed.store(seed);
    noise.update(5);
    const std::vector<float> afterGap(noise.samples(), noise.samples() + kBlock);
    randomSeed.store(seed);
    reference.update(1);
    const std::vector<float> fresh(reference.samples(), reference.samples() + kBlock);
    EXPECT_EQ(afterGap, fresh);
    EXPECT_NE(ramped, fresh);
}

TEST(MixerSection, FollowsTheOscillatorSectionsAndSkipsAnUnchangedHolder) {
    MixerRig rig;
    ConstantAudioHolder other(&rig.context, 0.75f);

    // Unchanged holder: no re-link, so the oscillator's reader list keeps
    // its order.
    const auto readers = [](const ModuleHolder& holder) {
        std::vector<DownstreamLink> list;
        for (const DownstreamLink& link : holder.downstream()) list.push_back(link);
        return list;
    };
    const std::vector<DownstreamLink> before = readers(rig.osc1Constant);
    rig.mixer.connectOsc1();
    EXPECT_EQ(readers(rig.osc1Constant), before);

    rig.osc1.holder = &other;
    rig.mixer.connectOsc1();
    EXPECT_EQ(rig.mixer.mixSumHolder()->inputSource0(), &other);
    EXPECT_EQ(rig.mixer.ringModulatorHolder()->inputSource0(), &other);
    EXPECT_TRUE(rig.osc1Constant.downstream().empty());
    rig.mixer.setOsc1Level(1.0f);
    rig.mixer.setRingModLevel(1.0f);
    rig.sum().render(1);
    EXPECT_FLOAT_EQ(rig.sum().render(2)[0], 0.75f + 0.75f * -0.25f);

    rig.osc2.holder = &other;
    rig.mixer.connectOsc2();
    EXPECT_EQ(rig.mixer.mixSumHolder()->inputSource1(), &other);
    EXPECT_EQ(rig.mixer.ringModulatorHolder()->inputSource1(), &other);
    EXPECT_FLOAT_EQ(rig.sum().render(3)[0], 0.75f + 0.75f * 0.75f);
}

// The mixer leaves both high-quality saws' sample loops to one batch that
// runs them together. They must come out exactly as when each renders
// alone, also when oscillator 2's FM reads oscillator 1's block (which
// finishes it first, so the batch must not render it a second time).
TEST(MixerSum, BatchedSawsRenderAsAloneAlsoUnderFm) {
    buildOscillatorTables();
    SynthContext context;
    FixedValueModule step1(&context, 0.01f);
    FixedValueModule step2(&context, 0.0123f);
    FixedValueModule depth(&context, 0.0f);
    FixedValueModule half(&context, 0.5f);
    struct Pair {
        explicit Pair(SynthContext* c) : osc1(c), osc2(c) {}
        SawOscHigh osc1;
        SawOscHighFm osc2;
    };
    randomSeed.store(randomInitialSeed);  // both pairs start at the same phases
    Pair alone(&context);
    randomSeed.store(randomInitialSeed);
    Pair mixed(&context);
    for (Pair* pair : {&alone, &mixed}) {
        pair->osc1.setInput0(&step1);
        pair->osc2.setInput0(&pair->osc1);
        pair->osc2.setInput1(&step2);
        pair->osc2.setInput2(&depth);
    }
    MixerSum mixer(&context);
    mixer.setInput0(&mixed.osc1);
    mixer.setInput1(&mixed.osc2);
    mixer.setInput4(&half);
    mixer.setInput5(&half);
    for (std::uint32_t tick = 1; tick <= 40; ++tick) {
        depth.setValue(tick <= 20 ? 0.0f : 0.3f);  // plain, then modulated
        alone.osc1.update(tick);
        alone.osc2.update(tick);
        mixer.update(tick);
        for (int i = 0; i < 64; ++i) {
            ASSERT_EQ(std::bit_cast<std::uint32_t>(alone.osc1.samples()[i]),
                      std::bit_cast<std::uint32_t>(mixed.osc1.samples()[i]))
                << "oscillator 1, tick " << tick << " sample " << i;
            ASSERT_EQ(std::bit_cast<std::uint32_t>(alone.osc2.samples()[i]),
                      std::bit_cast<std::uint32_t>(mixed.osc2.samples()[i]))
                << "oscillator 2, tick " << tick << " sample " << i;
        }
    }
}
