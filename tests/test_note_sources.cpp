// The note and controller source modules: their outputs for given handler
// state, the pass rules they follow, and the velocity response curve.

#include "engine/modulation/ChannelAftertouchSource.h"
#include "engine/modulation/ControllerSource.h"
#include "engine/modulation/GateSource.h"
#include "engine/modulation/KeyPitchSource.h"
#include "engine/modulation/KeySource.h"
#include "engine/modulation/NormalizedPitchBend.h"
#include "engine/modulation/NoteHandler.h"
#include "engine/modulation/NoteTriggerSource.h"
#include "engine/modulation/PitchBendSource.h"
#include "engine/modulation/PolyAftertouchSource.h"
#include "engine/modulation/ResponseCurve.h"
#include "engine/modulation/TriggerSource.h"
#include "engine/modulation/VelocityCurveSource.h"
#include "engine/modulation/VelocitySource.h"
#include "tests/support/Tolerances.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

namespace {

// Reads a module as the engine would, updating first and then taking the value. Repeating a tick
// returns the stored value, so callers pass the fixture's current `tick` after each block. The
// cast is unchecked, so the module must really be a ScalarModule.
float pull(Module* module, uint32_t tick) {
    module->update(tick);
    return static_cast<ScalarModule*>(module)->value();
}

// One note handler with a holder of each source kind attached to it. Tests feed MIDI through
// block() and then pull single modules, so an expected value depends on handler state and tick
// together.
class Sources : public testing::Test {
protected:
    // Applies one block with the given messages (status, data 1, data 2).
    void block(std::initializer_list<std::array<uint8_t, 3>> messages) {
        // Everything is queued before the single processBlock call, so all messages of one call
        // land in the same block.
        for (const auto& m : messages) handler.queueMidiEvent(0, m[0], m[1], m[2]);
        handler.processBlock(64);
        // Without a new tick, modules already pulled would keep returning the previous block's
        // value.
        ++tick;
    }

    // Declared before the holders because they take its address; members are destroyed in reverse
    // order, so the handler outlives them.
    NoteHandler handler{4, -1};
    GateSourceHolder gate{&handler};
    TriggerSourceHolder trigger{&handler};
    VelocitySourceHolder velocity{&handler};
    KeySourceHolder key{&handler};
    KeyPitchSourceHolder keyPitch{&handler};
    PolyAftertouchSourceHolder polyAftertouch{&handler};
    VelocityCurveHolder velocityCurve{&handler};
    NoteTriggerSourceHolder noteTrigger{&handler};
    ChannelAftertouchSourceHolder channelAftertouch{&handler};
    ControllerSourceHolder controller7{&handler, 7};
    ControllerSourceHolder controller1{&handler, 1};
    PitchBendHolder pitchBend{&handler};
    NormalizedPitchBendHolder normalizedBend{&handler};
    uint32_t tick = 0;
};

TEST_F(Sources, PerVoiceOutputsFollowTheRecords) {
    // Key 60 takes voice 0 and key 72 voice 1, leaving voices 2 and 3 idle. The 0xA0 message
    // carries key 72, so its pressure may appear on voice 1 only.
    block({{0x90, 60, 127}, {0x90, 72, 64}, {0xA0, 72, 100}});
    struct Row {
        const char* name;
        ModuleHolder* holder;
        int voice;
        float expected;
        float tolerance;
    };
    // Seven-bit values are divided by 127: 64 gives 0.503937, 72 gives 0.5669291 and 100 gives
    // 0.7874016. Key pitch stays in note numbers, and an idle voice reads 65 there rather than 0.
    const Row rows[] = {
        {"gate of a playing voice", &gate, 0, 1.0f, 0.0f},
        {"gate of an idle voice", &gate, 2, 0.0f, 0.0f},
        {"trigger in the note-on block", &trigger, 1, 1.0f, 0.0f},
        {"trigger of an idle voice", &trigger, 3, 0.0f, 0.0f},
        {"velocity 127", &velocity, 0, 1.0f, 0.0f},
        {"velocity 64", &velocity, 1, 0.503937f, 1e-6f},
        {"key 72", &key, 1, 0.5669291f, 1e-6f},
        {"key pitch 60", &keyPitch, 0, 60.0f, 0.0f},
        {"idle key pitch", &keyPitch, 3, 65.0f, 0.0f},
        {"poly pressure 100", &polyAftertouch, 1, 0.7874016f, 1e-6f},
        {"no poly pressure", &polyAftertouch, 0, 0.0f, 0.0f},
        {"velocity curve 127", &velocityCurve, 0, 1.0f, 0.0f},
        {"velocity curve 64", &velocityCurve, 1, 0.503937f, 1e-6f},
        {"velocity curve idle", &velocityCurve, 2, 0.0f, 0.0f},
    };
    for (const Row& row : rows)
        EXPECT_NEAR(pull(row.holder->moduleAt(row.voice, 0), tick), row.expected, row.tolerance)
            << row.name;

    // No note-off is sent, so the trigger must fall while the gate stays up.
    block({});
    EXPECT_EQ(pull(trigger.moduleAt(1, 0), tick), 0.0f) << "the trigger lasts one block";
    EXPECT_EQ(pull(gate.moduleAt(1, 0), tick), 1.0f);
}

TEST_F(Sources, GlobalOutputsFollowTheHandler) {
    // Both bend data bytes are zero, the bottom of the 14-bit range, which maps to exactly -1.
    block({{0xD0, 127, 0}, {0xB0, 7, 100}, {0xE0, 0, 0}});
    EXPECT_EQ(pull(channelAftertouch.module(), tick), 1.0f);
    EXPECT_NEAR(pull(controller7.module(), tick), 0.7874016f, tolerance::kFloatRounding);
    EXPECT_EQ(pull(controller1.module(), tick), 0.0f) << "a controller that never arrived";
    EXPECT_EQ(pull(normalizedBend.module(), tick), -1.0f);
    EXPECT_EQ(pull(pitchBend.module(), tick), -2.0f) << "range 2 after construction";

    // The low seven bits come first: 127 + 127 * 128 = 16383, and (16383 - 8192) / 8192 =
    // 0.9998779. The centre is 8192, so upward bend stops one step short of 1 while downward bend
    // reaches -1.
    block({{0xE0, 127, 127}});
    EXPECT_NEAR(pull(normalizedBend.module(), tick), 0.9998779f, 1e-7f);
    EXPECT_NEAR(pull(pitchBend.module(), tick), 1.99976f, tolerance::kAccumulatedRounding);

    // The output is bend * range + offset, here -1 * 12 + 0.5 = -11.5.
    pitchBend.setRange(12.0f);
    pitchBend.setOffset(0.5f);
    block({{0xE0, 0, 0}});
    EXPECT_EQ(pull(pitchBend.module(), tick), -11.5f);
    // Data bytes 0 and 64 make 64 * 128 = 8192, the centre, so the range drops out.
    block({{0xE0, 0, 64}});
    EXPECT_EQ(pull(pitchBend.module(), tick), 0.5f) << "rest gives the offset alone";
}

TEST_F(Sources, ControllerNumberCanChangeAndStaysInRange) {
    block({{0xB0, 11, 127}, {0xB0, 127, 127}});
    // The value arrived before the source was pointed at controller 11, so the source must read
    // the handler's stored value and not wait for a new message.
    controller7.setController(11);
    EXPECT_EQ(pull(controller7.module(), tick), 1.0f);
    // Numbers outside 0..127 are clamped to the nearest end, not wrapped or refused.
    controller7.setController(500);
    EXPECT_EQ(controller7.controller(), 127);
    controller7.setController(-4);
    EXPECT_EQ(controller7.controller(), 0);
}

TEST_F(Sources, ComputeOncePerTickAndClearOnReset) {
    block({{0xB0, 7, 127}});
    Module* source = controller7.module();
    EXPECT_EQ(pull(source, tick), 1.0f);
    block({{0xB0, 7, 0}});
    // The handler already holds 0 here, but the module last ran at this tick and returns its
    // stored 1.
    EXPECT_EQ(pull(source, tick - 1), 1.0f) << "same tick: no new computation";
    EXPECT_EQ(pull(source, tick), 0.0f);
    block({{0xB0, 7, 127}});
    source->reset(0);
    // Read without an update, to see the cleared value itself.
    EXPECT_EQ(static_cast<ScalarModule*>(source)->value(), 0.0f);
    // Tick 1 is older than the last tick the module ran at, yet it computes again after the reset
    // and picks up the 127.
    EXPECT_EQ(pull(source, 1), 1.0f) << "the next update recomputes";
}

TEST_F(Sources, NoteTriggerFollowsTheNewestNote) {
    block({{0x90, 60, 100}});
    EXPECT_EQ(pull(noteTrigger.module(), tick), 1.0f);
    block({});
    EXPECT_EQ(pull(noteTrigger.module(), tick), 0.0f);
    // The older note ends in the same block in which the newer one starts; the release must not
    // hide the new trigger.
    block({{0x90, 62, 100}, {0x80, 60, 0}});
    EXPECT_EQ(pull(noteTrigger.module(), tick), 1.0f) << "the newest voice heads the sounding list";

    handler.setUnison(true);
    handler.setPortamentoOn(true);
    handler.setLegato(true);
    block({{0x90, 60, 100}});
    EXPECT_EQ(pull(noteTrigger.module(), tick), 1.0f);
    // Key 60 is still held when 64 arrives, so the legato rule applies; the first note after the
    // mode change did trigger.
    block({{0x90, 64, 100}});
    EXPECT_EQ(pull(noteTrigger.module(), tick), 0.0f) << "legato: no re-trigger";
}

TEST_F(Sources, KeyPitchShowsTheGlideStartForOneBlock) {
    handler.setPortamentoOn(true);
    block({{0x90, 60, 100}});
    // The glide starts from the previous note, so voice 1 shows 60 in its note-on block and its
    // own key, 67, in the next.
    block({{0x90, 67, 100}});
    Module* second = keyPitch.moduleAt(1, 0);
    EXPECT_EQ(pull(second, tick), 60.0f);
    block({});
    EXPECT_EQ(pull(second, tick), 67.0f);
}

TEST_F(Sources, VoiceIndexesFollowTheVoiceCount) {
    // Growing in two steps checks that voices added later continue the numbering and do not
    // restart it.
    handler.setVoiceCount(8);
    handler.setVoiceCount(16);
    ASSERT_EQ(velocityCurve.voiceCount(), 16);
    for (int v = 0; v < 16; ++v) {
        auto* source = velocityCurve.source(v);
        EXPECT_EQ(source->voice(), v);
        // Compared by address: all voices share the holder's one curve, so a range change reaches
        // each of them.
        EXPECT_EQ(source->responseCurve(), &velocityCurve.responseCurve());
        EXPECT_EQ(gate.source(v)->voice(), v);
    }
    block({{0x90, 60, 100}});
    // Only voices 0..15 are played; a source of a voice beyond the records
    // reads an idle voice.
    GateSource* beyond = static_cast<GateSource*>(gate.ownedModule(gate.ownedModuleCount() - 1));
    EXPECT_EQ(pull(beyond, tick), 0.0f);
}

TEST_F(Sources, VelocityCurveRangeMovesBothEnds) {
    EXPECT_EQ(velocityCurve.responseCurve().entry(0), 0.0f);
    EXPECT_EQ(velocityCurve.responseCurve().entry(127), 1.0f);
    // The existing table is refilled between the new ends. Velocity 1 then gives 0.5 + 1/127,
    // about 0.508, and the upper end may exceed 1.
    velocityCurve.setRange(0.5f, 1.5f);
    EXPECT_EQ(velocityCurve.responseCurve().entry(0), 0.5f);
    EXPECT_EQ(velocityCurve.responseCurve().entry(127), 1.5f);
    block({{0x90, 60, 127}, {0x90, 61, 1}});
    EXPECT_EQ(pull(velocityCurve.moduleAt(0, 0), tick), 1.5f);
    EXPECT_NEAR(pull(velocityCurve.moduleAt(1, 0), tick), 0.5f + 1.0f / 127.0f,
                tolerance::kFloatRounding);
}

TEST(ResponseCurve, LinearBelowTheCurvatureLimit) {
    // Both signs stay just under the 0.0001 limit, so the test is on the magnitude.
    for (float curvature : {0.0f, 0.00009f, -0.00009f}) {
        ResponseCurve curve(curvature, 0.0f, 1.0f);
        for (int k = 0; k < 128; ++k)
            EXPECT_NEAR(curve.entry(k), k / 127.0, tolerance::kFloatRounding)
                << "curvature " << curvature << " entry " << k;
        EXPECT_EQ(curve.entry(127), 1.0f);
    }
}

TEST(ResponseCurve, ExponentialFromTheLimitOn) {
    for (float curvature : {0.0001f, -0.0001f, 2.0f, -3.0f}) {
        // Ends other than 0 and 1 make the check cover both the offset and the scale.
        const float first = 0.25f;
        const float last = 2.0f;
        ResponseCurve curve(curvature, first, last);
        const double c = curvature;
        for (int k = 0; k < 128; ++k) {
            // The fraction is 0 at k = 0 and 1 at k = 127, which gives the two ends. Its divisor,
            // 1 - exp(c), is zero at c = 0, a case the linear form covers.
            const double expected =
                first + (last - first) * (1.0 - std::exp(c * k / 127.0)) / (1.0 - std::exp(c));
            EXPECT_NEAR(curve.entry(k), expected, tolerance::kAccumulatedRounding)
                << "curvature " << curvature << " entry " << k;
        }
    }
    // Positive curvature rises slowly first, negative fast first.
    ResponseCurve slow(2.0f, 0.0f, 1.0f);
    ResponseCurve fast(-2.0f, 0.0f, 1.0f);
    // At entry 64 the formula gives about 0.27 for curvature 2 and about 0.73 for -2, well clear
    // of both bounds.
    EXPECT_LT(slow.entry(64), 0.4f);
    EXPECT_GT(fast.entry(64), 0.6f);
    // An exponential curve near the limit is distinguishable from the linear
    // one only by rounding; its ends are exact either way.
    ResponseCurve nearLimit(0.0001f, 0.0f, 1.0f);
    EXPECT_EQ(nearLimit.entry(0), 0.0f);
    EXPECT_EQ(nearLimit.entry(127), 1.0f);
}

TEST(ResponseCurve, SetEndsRefills) {
    ResponseCurve curve(0.0f, 0.0f, 1.0f);
    // The first end may lie above the last; the table then falls, with entry 64 at about 0.496.
    curve.setEnds(1.0f, 0.0f);
    EXPECT_EQ(curve.entry(0), 1.0f);
    EXPECT_EQ(curve.entry(127), 0.0f);
    EXPECT_NEAR(curve.entry(64), 1.0 - 64 / 127.0, tolerance::kFloatRounding);
}

}  // namespace
