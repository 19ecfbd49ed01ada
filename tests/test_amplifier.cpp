// The amplifier: the per-voice gain from envelope, velocity, LFO and the
// "Amplifier" destination, the velocity curve, the mod connections, and the
// voice sum that ramps gains and skips silent voices.

#include "engine/framework/AudioModuleHolder.h"
#include "engine/framework/ControlModuleHolder.h"
#include "engine/framework/CountMode.h"
#include "engine/framework/ValueScale.h"
#include "engine/modulation/NoteHandler.h"
#include "engine/voice/AmpLevelControl.h"
#include "engine/voice/AmpSection.h"
#include "engine/voice/AmpVelocityCurveHolder.h"
#include "engine/voice/FilterSection.h"
#include "engine/voice/VoiceSum.h"
#include "engine/voice/VoiceSumHolder.h"

#include "tests/support/StandInModules.h"
#include "tests/support/Tolerances.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// Runs the amplifier on constant inputs, so every expected gain and sample can be worked out by
// hand. Control holders play the envelopes, the LFOs and the destination, and a holder of constant
// audio blocks plays the voices' signal. A gain is read straight from a voice's level control, or
// its effect is seen in the block that the voice sum renders; both ways advance one shared tick.
// Which voices the sum pulled shows in the block counts of the signal modules. The ramp checks
// assume blocks of 64 frames.
constexpr int kFrames = 64;

// One constant control module per voice, following the context's voice count.
class VoiceConstantHolder : public ControlModuleHolder {
public:
    explicit VoiceConstantHolder(SynthContext* context)
        : ControlModuleHolder(context, createModule<ConstantModule>, 0, countFollowsContext) {}
    // The cast holds only because the constructor passes createModule<ConstantModule>; change both
    // together.
    ConstantModule* voice(int v) const { return static_cast<ConstantModule*>(ownedModule(v)); }
    void setAll(float value) {
        forEachModule<ConstantModule>([value](ConstantModule* m) { m->setValue(value); });
    }
};

// One constant audio block per voice (voice v plays v + 1), counting the
// blocks it computes.
class VoiceSignalHolder : public AudioModuleHolder {
public:
    explicit VoiceSignalHolder(SynthContext* context)
        : AudioModuleHolder(context, createModule<ConstantAudioModule>, 0, countFollowsContext) {
        // Different values per voice show in a sum who took part: gain 1 on voice 0 and 0.5 on
        // voice 2 give 1 + 1.5 = 2.5. The loop reaches just the modules owned at construction.
        for (int v = 0; v < ownedModuleCount(); ++v) voice(v)->setValue(static_cast<float>(v + 1));
    }
    ConstantAudioModule* voice(int v) const {
        return static_cast<ConstantAudioModule*>(ownedModule(v));
    }
};

// Stands for the filter section: the amplifier only asks it for its output.
struct StandInFilterSection {
    // Not owned. After changing it, call connectFilterOutput on the amplifier, as the switching
    // test does.
    ModuleHolder* output = nullptr;
    ModuleHolder* getOutput() { return output; }
};

// The amplifier wired to stand-ins: per-voice envelopes and signals,
// shared LFOs and destination, the handler's note records for velocity.
struct AmpRig {
    explicit AmpRig(int voices) : handler(voices, -1) {}

    void setEnvelope(int voice, float value) { env1.voice(voice)->setValue(value); }

    // The handler runs its block first, then the sum is updated at a new tick and fetches gains
    // and signals itself. The samples belong to the sum module, so read them before the next
    // render.
    const float* render() {
        handler.processBlock(kFrames);
        ++tick;
        amp.getOutputModule()->update(tick);
        return amp.getOutputModule()->samples();
    }

    // Reads one voice's gain without the voice sum, so no ramp and no off threshold comes into it.
    // The handler's block is not run either; a test that queues notes must call processBlock
    // itself.
    float gain(int voice) {
        Module* control = amp.levelControlHolder()->moduleAt(voice, 0);
        control->update(++tick);
        return control->outputData()[0];
    }

    // Members are built in this order and destroyed in reverse. The holders need the handler, the
    // filter points at signal, and amp takes the addresses of them all, so the handler stays first
    // and amp stays below its inputs.
    NoteHandler handler;
    VoiceConstantHolder env1{&handler};
    VoiceConstantHolder env2{&handler};
    ConstantHolder lfo1{&handler, 0.0f};
    ConstantHolder lfo2{&handler, 0.0f};
    ConstantHolder destination{&handler, 0.0f};
    VoiceSignalHolder signal{&handler};
    VoiceSignalHolder otherSignal{&handler};
    StandInFilterSection filter{&signal};
    AmpSection amp{&handler, &filter, &env1, &env2, &lfo1, &lfo2, &destination};
    // Raised before use, so the first update sees 1. A test that resets modules at another tick
    // must set this to the same number before it renders again.
    std::uint32_t tick = 0;
};

// Builds a one-voice level control and returns its gain for one block. The four sources go in as
// envelope, velocity, LFO and destination; swapping two would still compile.
float levelOf(float env, float velocity, float lfo, float destination, float depth) {
    NoteHandler handler(1, -1);
    ConstantHolder e(&handler, env), v(&handler, velocity), l(&handler, lfo),
        d(&handler, destination);
    AmpLevelControlHolder holder(&handler);
    holder.setLfoDepth(depth);
    holder.setInputSources4(&e, &v, &l, &d);
    Module* control = holder.moduleAt(0, 0);
    control->update(1);
    return control->outputData()[0];
}

TEST(AmpLevelControl, GainIsEnvelopeTimesVelocityTimesNonNegativeFactor) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        // The expected gain is env x velocity x max(0, 1 + lfo x depth + destination). With all
        // four inputs: 0.5 x 2 x (1 + 0.5 x 0.5 + 0.25) = 1.5. A LFO of -1 at depth 2 gives a
        // factor of -1, which becomes 0. A NaN must also end as 0, so that it cannot spread into
        // the audio.
        float env, velocity, lfo, destination, depth, gain;
    } cases[] = {
        {"depth 1, LFO -1 silences", 1.0f, 1.0f, -1.0f, 0.0f, 1.0f, 0.0f},
        {"depth 1, LFO +1 doubles", 1.0f, 1.0f, 1.0f, 0.0f, 1.0f, 2.0f},
        {"depth 0 ignores the LFO", 0.5f, 1.0f, 1.0f, 0.0f, 0.0f, 0.5f},
        {"negative depth inverts the LFO", 1.0f, 1.0f, 0.5f, 0.0f, -0.5f, 0.75f},
        {"all four inputs", 0.5f, 2.0f, 0.5f, 0.25f, 0.5f, 1.5f},
        {"destination below -1 clamps the factor", 1.0f, 1.0f, 0.0f, -3.0f, 0.0f, 0.0f},
        {"LFO pushing the factor below zero clamps it", 0.8f, 1.0f, -1.0f, 0.0f, 2.0f, 0.0f},
        {"NaN destination silences", 1.0f, 1.0f, 0.0f, nan, 0.0f, 0.0f},
        {"zero envelope", 0.0f, 2.0f, 1.0f, 1.0f, 1.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(levelOf(c.env, c.velocity, c.lfo, c.destination, c.depth), c.gain)
            << c.name;
}

TEST(AmpLevelControl, HolderWritesDepthIntoEveryModuleItOwns) {
    NoteHandler handler(64, -1);
    AmpLevelControlHolder holder(&handler);
    // The depth is set before the 64-voice input is connected, so the modules must still hold it
    // after the voice count has followed that input.
    holder.setLfoDepth(0.75f);
    VoiceConstantHolder perVoice(&handler);
    holder.setInputSource0(&perVoice);
    ASSERT_EQ(holder.voiceCount(), 64);
    for (int i = 0; i < holder.ownedModuleCount(); ++i)
        EXPECT_EQ(static_cast<AmpLevelControl*>(holder.ownedModule(i))->lfoDepth(), 0.75f)
            << "module " << i;
}

TEST(AmpSection, ModConnectionPicksEnvelopeAndLfo) {
    struct Case {
        // Bit 0 picks the envelope and bit 1 the LFO. The inputs are chosen so that the four gains
        // differ (0.375, 0.75, 0.125, 0.25) and a wrong pick cannot pass by chance.
        std::int32_t connection;
        float gain;  // env x (1 + lfo), velocity gain 1
    } cases[] = {
        {0, 0.25f * 1.5f},
        {1, 0.5f * 1.5f},
        {2, 0.25f * 0.5f},
        {3, 0.5f * 0.5f},
    };
    for (const Case& c : cases) {
        AmpRig rig(2);
        // Sensitivity 0 makes the velocity curve 1 throughout, so the gain does not depend on the
        // note records, which no note has filled here.
        rig.amp.setVelocitySens(0.0f);
        rig.amp.setLfoDepth(1.0f);
        rig.env1.setAll(0.25f);
        rig.env2.setAll(0.5f);
        rig.lfo1.setValue(0.5f);
        rig.lfo2.setValue(-0.5f);
        rig.amp.setModConnection(c.connection);
        EXPECT_EQ(rig.amp.modConnection(), c.connection);
        EXPECT_FLOAT_EQ(rig.gain(0), c.gain) << "connection " << c.connection;
        EXPECT_FLOAT_EQ(rig.gain(1), c.gain) << "connection " << c.connection;
    }
}

TEST(AmpSection, DestinationAddsToTheGainFactor) {
    AmpRig rig(1);
    rig.amp.setVelocitySens(0.0f);
    rig.env1.setAll(0.5f);
    // The LFOs stay at 0, so their depth has no effect and the gain is 0.5 x (1 + 0.5) = 0.75.
    rig.destination.setValue(0.5f);
    EXPECT_FLOAT_EQ(rig.gain(0), 0.75f);
}

TEST(AmpSection, VelocityCurveFollowsTheSensitivity) {
    struct Case {
        // The curve is a straight line from 1 - sens at velocity 0 to 1 + sens at 127. At sens 0.5
        // and velocity 64 it gives 0.5 + 64/127, about 1.004.
        float sens;
        float atZero, at127;
    } cases[] = {
        {0.0f, 1.0f, 1.0f},
        {1.0f, 0.0f, 2.0f},
        {0.5f, 0.5f, 1.5f},
    };
    for (const Case& c : cases) {
        AmpRig rig(4);
        rig.amp.setVelocitySens(c.sens);
        const ResponseCurve& curve = rig.amp.velocityCurveHolder()->responseCurve();
        EXPECT_FLOAT_EQ(curve.entry(0), c.atZero) << "sens " << c.sens;
        EXPECT_FLOAT_EQ(curve.entry(127), c.at127) << "sens " << c.sens;
        EXPECT_EQ(rig.amp.velocityCurveHolder()->level(), 1.0f);

        // Played notes: the gain is the curve at the note's velocity.
        for (int velocity : {1, 64, 127}) {
            // The velocity doubles as the key number, so each round plays a new key. No note is
            // released; the four voices have room for all three.
            rig.handler.queueMidiEvent(0, 0x90, static_cast<uint8_t>(velocity),
                                       static_cast<uint8_t>(velocity));
            // The queued note reaches a voice only when the block is processed, so this comes
            // before the voice lookup. The check then relies on front() being the voice of the
            // note just played.
            rig.handler.processBlock(kFrames);
            const int voice = rig.handler.voiceIndexOf(rig.handler.soundingVoices().front());
            rig.setEnvelope(voice, 1.0f);
            const float expected =
                c.atZero + (c.at127 - c.atZero) * static_cast<float>(velocity) / 127.0f;
            EXPECT_NEAR(rig.gain(voice), expected, tolerance::kAccumulatedRounding)
                << "sens " << c.sens << " velocity " << velocity;
        }
    }
}

// Nothing sets the sensitivity here, so this pins the state the constructor leaves: a curve from 0
// to 2. That default is why tests that want a velocity gain of 1 set the sensitivity to 0 first.
TEST(AmpSection, StartsWithFullVelocitySensitivity) {
    AmpRig rig(1);
    EXPECT_EQ(rig.amp.velocityCurveHolder()->sens(), 1.0f);
    EXPECT_EQ(rig.amp.velocityCurveHolder()->responseCurve().entry(0), 0.0f);
    EXPECT_FLOAT_EQ(rig.amp.velocityCurveHolder()->responseCurve().entry(127), 2.0f);
}

TEST(AmpSection, VelocityByteAbove127ReadsTheLastEntry) {
    AmpRig rig(1);
    rig.setEnvelope(0, 1.0f);
    // The handler never stores such a byte; a corrupted record stands for a
    // faulty MIDI stream.
    for (int byte : {128, 200, 255}) {
        // With the envelope at 1 the gain is the curve entry itself, 2.0 at the end of the default
        // curve. gain() does not run the handler, so the byte written here is the one the curve
        // reads.
        const_cast<NoteRecord&>(rig.handler.noteRecord(0)).velocity = static_cast<uint8_t>(byte);
        EXPECT_FLOAT_EQ(rig.gain(0), 2.0f) << "velocity byte " << byte;
    }
}

// Voice sum ------------------------------------------------------------------

class VoiceSumTest : public testing::Test {
protected:
    // The reset uses the rig's starting tick, so the first render, at tick 1, is newer and ramps
    // up from level 0.
    VoiceSumTest() {
        rig.amp.setVelocitySens(0.0f);  // velocity gain 1 for every voice
        rig.amp.getOutputModule()->reset(0);
    }

    // Counts the voices whose signal module has computed anything since the previous call, and
    // stores the new counts for the next one. The vector needs 64 entries. A module that ran twice
    // still counts as one voice.
    int pulledVoices(const VoiceSignalHolder& holder, std::vector<int>& counts) const {
        int changed = 0;
        for (int v = 0; v < 64; ++v) {
            const int now = holder.voice(v)->processCount();
            if (now != counts[v]) ++changed;
            counts[v] = now;
        }
        return changed;
    }

    AmpRig rig{64};
};

TEST_F(VoiceSumTest, OneSoundingVoiceOfSixtyFourPullsOneFilterModule) {
    std::vector<int> counts(64, 0);
    rig.setEnvelope(5, 1.0f);
    for (int block = 0; block < 3; ++block) {
        rig.render();
        EXPECT_EQ(pulledVoices(rig.signal, counts), 1) << "block " << block;
    }
    // The exact total is checked as well, since pulledVoices would not notice a voice computed
    // twice in a block.
    EXPECT_EQ(rig.signal.voice(5)->processCount(), 3);
    // The gains of all voices keep running.
    for (int v = 0; v < 64; ++v)
        EXPECT_EQ(rig.amp.levelControlHolder()->moduleAt(v, 0)->stamp(), rig.tick) << "voice " << v;
}

TEST_F(VoiceSumTest, GainsRampAcrossTheBlockAndSilentVoicesStopAfterTheirRampDown) {
    rig.setEnvelope(0, 1.0f);  // voice 0 plays 1.0
    rig.setEnvelope(2, 0.5f);  // voice 2 plays 3.0
    const float* out = rig.render();
    for (int i = 0; i < kFrames; ++i) {
        // The first sample already has one step of the ramp, 1/64, and the last has the full gain.
        // Voice 2 therefore ends at 0.5 x 3 = 1.5.
        const float ramp = static_cast<float>(i + 1) / kFrames;
        ASSERT_FLOAT_EQ(out[i], ramp * 1.0f + 0.5f * ramp * 3.0f) << "ramp up, sample " << i;
    }
    out = rig.render();
    for (int i = 0; i < kFrames; ++i)
        ASSERT_FLOAT_EQ(out[i], 1.0f + 1.5f) << "steady, sample " << i;

    // Voice 0 drops to 0: ramps from 1 - 1/64 down to exactly 0.
    rig.setEnvelope(0, 0.0f);
    out = rig.render();
    for (int i = 0; i < kFrames; ++i) {
        const float ramp = 1.0f - static_cast<float>(i + 1) / kFrames;
        ASSERT_FLOAT_EQ(out[i], ramp + 1.5f) << "ramp down, sample " << i;
    }
    // An exact comparison: voice 0 must add precisely 0 at the end of its ramp, with no rounding
    // left over.
    EXPECT_EQ(out[kFrames - 1], 1.5f);
    // Taken after the ramp-down block, which still needed the signal. Only from the next block on
    // may the voice be skipped.
    const int pulled = rig.signal.voice(0)->processCount();
    out = rig.render();
    EXPECT_EQ(rig.signal.voice(0)->processCount(), pulled) << "a silent voice is not pulled";
    EXPECT_FALSE(rig.amp.getOutput()->voiceRecord(0).active);
    EXPECT_EQ(out[0], 1.5f);
}

TEST_F(VoiceSumTest, RampingAndSteadyGainsSumExactlyInVoiceOrder) {
    // Eleven voices, some ramping and some steady in the second block (so
    // groups of ramping voices come full and partly filled): every sample
    // must be the plain serial sum, voice by voice, gain by gain.
    const int voices[] = {0, 1, 3, 4, 6, 9, 10, 12, 13, 15, 17};
    const float first[] = {0.37f, 0.61f, 0.13f, 0.9f, 0.29f, 0.71f,
                           0.05f, 0.44f, 0.83f, 0.5f, 0.19f};
    // Five voices keep their gain (such as 0.61 and 0.9) and six change it, so both kinds
    // alternate in voice order.
    const float second[] = {0.41f, 0.61f, 0.77f, 0.9f,  0.02f, 0.71f,
                            0.33f, 0.44f, 0.47f, 0.91f, 0.19f};
    for (int k = 0; k < 11; ++k) rig.setEnvelope(voices[k], first[k]);
    // Brings the gains to first[]. The check below starts from exactly those values, so the sum
    // has to keep the target as the level, not the rounded result of 64 additions.
    rig.render();
    for (int k = 0; k < 11; ++k) rig.setEnvelope(voices[k], second[k]);
    const float* out = rig.render();

    float expected[kFrames] = {};
    for (int k = 0; k < 11; ++k) {
        const float signal = static_cast<float>(voices[k] + 1);
        float level = first[k];
        const float increment = (second[k] - first[k]) / static_cast<float>(kFrames);
        for (int i = 0; i < kFrames; ++i) {
            // The step is added sample by sample, not multiplied by i, because the two round
            // differently and the comparison is exact. Voice 0 steps by (0.41 - 0.37) / 64 =
            // 0.000625. Voice order matters for the same reason.
            if (increment != 0.0f) level += increment;
            expected[i] += level * signal;
        }
    }
    for (int i = 0; i < kFrames; ++i) ASSERT_EQ(out[i], expected[i]) << "sample " << i;
}

TEST_F(VoiceSumTest, OffThresholdIsInclusive) {
    struct Case {
        // A gain of exactly 1e-5 keeps the voice on, while the next smaller float turns it off.
        // The negative gain is clamped to 0 and so is off too.
        float gain;
        bool pulledAfterTwoBlocks;
    } cases[] = {
        {1e-5f, true},
        {std::nextafter(1e-5f, 0.0f), false},
        {0.0f, false},
        {-0.5f, false},
    };
    for (const Case& c : cases) {
        // A new rig for each case, so no level is carried over from the one before.
        AmpRig local(4);
        local.amp.setVelocitySens(0.0f);
        local.setEnvelope(1, c.gain);
        local.render();
        local.render();
        // Two blocks have run by now, so any start-up ramp is over and the third shows whether the
        // voice is still pulled.
        const int before = local.signal.voice(1)->processCount();
        local.render();
        EXPECT_EQ(local.signal.voice(1)->processCount() > before, c.pulledAfterTwoBlocks)
            << "gain " << c.gain;
        EXPECT_EQ(local.amp.getOutput()->voiceRecord(1).active, c.pulledAfterTwoBlocks)
            << "gain " << c.gain;
    }
}

TEST_F(VoiceSumTest, NegativeGainAddsNothing) {
    rig.setEnvelope(3, -1.0f);
    const float* out = rig.render();
    for (int i = 0; i < kFrames; ++i) ASSERT_EQ(out[i], 0.0f);
    // The record holds the clamped level, so a later positive gain ramps from 0 and not from -1.
    EXPECT_EQ(rig.amp.getOutput()->voiceRecord(3).level, 0.0f);
}

TEST_F(VoiceSumTest, SwitchingTheFilterOutputRampsEveryVoiceFromZero) {
    rig.setEnvelope(1, 1.0f);
    rig.render();
    rig.render();
    // Both signal holders play the same values, so without a restart the output would stay at 2.0.
    // The ramp from 2/64 shows that the switch itself set the level back to 0.
    rig.filter.output = &rig.otherSignal;
    rig.amp.connectFilterOutput();
    EXPECT_EQ(rig.amp.getOutput()->inputSource0(), &rig.otherSignal);
    const float* out = rig.render();
    for (int i = 0; i < kFrames; ++i)
        ASSERT_FLOAT_EQ(out[i], 2.0f * static_cast<float>(i + 1) / kFrames) << "sample " << i;
}

TEST_F(VoiceSumTest, ResetReachesSkippedVoicesAndZeroesTheRecords) {
    rig.setEnvelope(7, 1.0f);
    rig.render();
    rig.render();
    VoiceSum* sum = rig.amp.getOutputModule();
    // Far above the two ticks used so far, so a module can carry this stamp only if the reset
    // reached it, including the 63 voices that were never pulled.
    const std::uint32_t resetTick = 1000;
    sum->reset(resetTick);
    for (int v = 0; v < 64; ++v) {
        EXPECT_EQ(rig.signal.voice(v)->stamp(), resetTick) << "signal of voice " << v;
        EXPECT_EQ(rig.amp.levelControlHolder()->moduleAt(v, 0)->stamp(), resetTick)
            << "gain of voice " << v;
        EXPECT_FALSE(rig.amp.getOutput()->voiceRecord(v).active);
        EXPECT_EQ(rig.amp.getOutput()->voiceRecord(v).level, 0.0f);
    }
    for (int i = 0; i < kFrames; ++i) ASSERT_EQ(sum->samples()[i], 0.0f);
    // After the reset the voice ramps up from 0 again.
    rig.tick = resetTick;
    const float* out = rig.render();
    // Voice 7 plays 8, so the first step of the new ramp is 8 x 1/64 = 0.125.
    EXPECT_FLOAT_EQ(out[0], 8.0f / kFrames);
}

TEST_F(VoiceSumTest, VoiceCountFollowsTheInputsWithoutMovingTheRecords) {
    VoiceSumHolder* holder = rig.amp.getOutput();
    EXPECT_EQ(holder->summedVoiceCount(), 64);
    // The address is kept to show that the records stay in place while the count shrinks and
    // grows.
    const VoiceSumHolder::VoiceRecord* first = &holder->voiceRecord(0);
    // Ends at 16, which leaves voice 3 inside the count and voice 20 outside it for the render
    // below.
    for (int count : {8, 1, 64, 16}) {
        rig.handler.setVoiceCount(count);
        EXPECT_EQ(holder->summedVoiceCount(), count);
        EXPECT_EQ(&holder->voiceRecord(0), first) << "records moved at voice count " << count;
        EXPECT_EQ(holder->voiceCount(), 1) << "the sum stays one module";
    }
    // Only voices below the count are summed.
    rig.setEnvelope(20, 1.0f);
    rig.setEnvelope(3, 1.0f);
    const float* out = rig.render();
    // The last frame, where the ramp has reached full gain: voice 3 plays 4. Voice 20 would have
    // added 21.
    EXPECT_FLOAT_EQ(out[kFrames - 1], 4.0f);
    EXPECT_EQ(rig.signal.voice(20)->processCount(), 0);
}

TEST(AmpSection, FollowsTheFilterSectionsOutput) {
    NoteHandler handler(8, -1);
    ConstantHolder constant(&handler, 0.0f);
    VoiceSignalHolder mixer(&handler);
    ExponentialScale saturationRange(0.1f, 4.0f);
    FilterSection filter(&handler, &constant, &constant, &mixer, &constant, &constant, &constant,
                         &constant, nullptr, nullptr, nullptr, &saturationRange);
    // Built without a destination, and never rendered here: only the connections are checked.
    AmpSection amp(&handler, &filter, &constant, &constant, &constant, &constant, nullptr);
    EXPECT_EQ(amp.getOutput()->inputSource0(), &mixer) << "the filter is off at first";
    filter.setOn(true);
    amp.connectFilterOutput();
    EXPECT_EQ(amp.getOutput()->inputSource0(), filter.getOutput());
    // Makes sure that the filter really has an output of its own once on; otherwise the check
    // before it would prove nothing.
    EXPECT_NE(filter.getOutput(), &mixer);
    // A new type may change which holder is the filter's output, so the amplifier is connected
    // again after it, as after setOn.
    filter.setType(3);
    amp.connectFilterOutput();
    EXPECT_EQ(amp.getOutput()->inputSource0(), filter.getOutput());
    filter.setOn(false);
    amp.connectFilterOutput();
    EXPECT_EQ(amp.getOutput()->inputSource0(), &mixer);
    EXPECT_EQ(amp.getOutput()->summedVoiceCount(), 8);
}

// With nothing connected the sum must still write a block of zeros, and it counts one voice rather
// than none.
TEST(VoiceSumHolder, UnconnectedInputsSumSilence) {
    SynthContext context;
    VoiceSumHolder holder(&context);
    VoiceSum* sum = holder.sumModule();
    EXPECT_EQ(sum->sumHolder(), &holder);
    sum->update(1);
    for (int i = 0; i < kFrames; ++i) ASSERT_EQ(sum->samples()[i], 0.0f);
    EXPECT_EQ(holder.summedVoiceCount(), 1);
}

}  // namespace
