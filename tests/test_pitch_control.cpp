// Pitch control (phase step from key, tuning, bend and modulation, with its
// clamps) and FM-depth control, alone and fed by the matrix and the patches.

#include "engine/framework/FastMath.h"
#include "engine/modulation/FmDepthControl.h"
#include "engine/modulation/InputAdderHolder.h"
#include "engine/modulation/ModMatrix.h"
#include "engine/modulation/NoteHandler.h"
#include "engine/modulation/PitchControl.h"
#include "engine/modulation/PitchModPatch.h"
#include "engine/modulation/PortamentoPatch.h"
#include "engine/modulation/TriggerSource.h"
#include "tests/support/StandInModules.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// NaN fails every ordered comparison, so a clamp lets it through or stops it depending on how its
// comparisons are written. The tables below feed it in for that reason.
constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

// Seven stand-in inputs wired into one pitch control.
struct PitchRig {
    // Comes first because members are built in declaration order and every holder below takes its
    // address.
    SynthContext context;
    ConstantHolder modA{&context}, modB{&context}, amountA{&context}, amountB{&context};
    ConstantHolder route{&context}, key{&context, 64.0f}, pitchMod{&context};
    PitchControlHolder pitch{&context};
    std::uint32_t tick = 0;

    PitchRig() {
        pitch.setInputSources7(&modA, &modB, &amountA, &amountB, &route, &key, &pitchMod);
        pitch.setPitchOffset(0.0f);
    }
    float step() {
        pitch.moduleAt(0, 0)->update(++tick);
        return valueOf(pitch);
    }
};

float stepOfNote(float note, float sampleRate = 44100.0f) {
    const float step = noteToHz(note) / sampleRate;
    return step < 0.499f ? step : 0.499f;
}

TEST(PitchControl, StepForKeyTuneFollowAndModulation) {
    struct Case {
        const char* what;
        float key, keyFollow, offset, pitchMod, route, modA, amountA, modB, amountB;
        float note;  // the note whose step is expected
    };
    const Case cases[] = {
        {"key alone", 60, 1, 0, 0, 0, 0, 0, 0, 0, 60},
        {"pitch + detune", 60, 1, 7.5f, 0, 0, 0, 0, 0, 0, 67.5f},
        {"bend and tune", 60, 1, 0, -2.0f, 0, 0, 0, 0, 0, 58},
        {"key follow 0", 30, 0, 3, 1, 0, 0, 0, 0, 0, 68},
        {"key 64, follow 2", 64, 2, 5, 0, 0, 0, 0, 0, 0, 69},
        {"follow 2 doubles the distance", 70, 2, 0, 0, 0, 0, 0, 0, 0, 76},
        {"route 1.0 is 24 semitones", 60, 1, 0, 0, 1.0f, 0, 0, 0, 0, 84},
        {"mod slots", 60, 1, 0, 0, 0.25f, 0.5f, 0.5f, -1.0f, 0.25f,
         60 + 24 * (0.25f + 0.25f - 0.25f)},
        {"below note 0", 10, 1, -30, 0, 0, 0, 0, 0, 0, 0},
        {"above 159.99", 120, 1, 48, 0, 0, 0, 0, 0, 0, 159.99f},
    };
    for (const Case& c : cases) {
        PitchRig rig;
        rig.key.setValue(c.key);
        rig.pitch.setKeyFollow(c.keyFollow);
        rig.pitch.setPitchOffset(c.offset);
        rig.pitchMod.setValue(c.pitchMod);
        rig.route.setValue(c.route);
        rig.modA.setValue(c.modA);
        rig.amountA.setValue(c.amountA);
        rig.modB.setValue(c.modB);
        rig.amountB.setValue(c.amountB);
        EXPECT_FLOAT_EQ(rig.step(), stepOfNote(c.note)) << c.what;
    }
}

TEST(PitchControl, StepStopsAt0499AndFollowsTheSampleRate) {
    PitchRig rig;
    // 0.499 x 44100 Hz is about 22 kHz, note 136.74.
    struct Case {
        float note, expected;
    };
    const Case cases[] = {{135.0f, noteToHz(135.0f) / 44100.0f},
                          {136.7f, noteToHz(136.7f) / 44100.0f},
                          {136.8f, 0.499f},
                          {159.99f, 0.499f},
                          {400.0f, 0.499f}};
    for (const Case& c : cases) {
        rig.key.setValue(c.note);
        EXPECT_FLOAT_EQ(rig.step(), c.expected) << c.note;
        EXPECT_LE(rig.step(), 0.499f);
    }
    rig.context.setSampleRate(96000.0f);
    rig.key.setValue(69.0f);
    EXPECT_FLOAT_EQ(rig.step(), 440.0f / 96000.0f);
}

TEST(PitchControl, NonFiniteInputsGiveAClampedStep) {
    struct Case {
        const char* input;
        float value, note;
    };
    const Case cases[] = {
        {"key", nan, 0.0f},       {"key", inf, 159.99f},   {"key", -inf, 0.0f},
        {"route", nan, 0.0f},     {"route", inf, 159.99f}, {"route", -inf, 0.0f},
        {"pitch mod", nan, 0.0f}, {"amount", inf, 0.0f},
    };
    for (const Case& c : cases) {
        PitchRig rig;
        rig.key.setValue(60.0f);
        const std::string input = c.input;
        if (input == "key")
            rig.key.setValue(c.value);
        else if (input == "route")
            rig.route.setValue(c.value);
        else if (input == "pitch mod")
            rig.pitchMod.setValue(c.value);
        else
            rig.amountA.setValue(c.value);  // with modA 0: 0 x inf is NaN
        EXPECT_FLOAT_EQ(rig.step(), stepOfNote(c.note)) << c.input << " " << c.value;
    }
}

TEST(PitchControlHolder, SettingsReachVoicesAddedLater) {
    NoteHandler handler(2, -1);
    VoiceValueHolder perVoiceKey(&handler);
    ConstantHolder zero(&handler);
    PitchControlHolder pitch(&handler);
    pitch.setPitchOffset(-12.0f);
    pitch.setKeyFollow(0.5f);
    pitch.setInputSources7(&zero, &zero, &zero, &zero, &zero, &perVoiceKey, &zero);
    handler.setVoiceCount(6);
    ASSERT_EQ(pitch.voiceCount(), 6);
    for (int v = 0; v < 6; ++v) {
        auto* module = static_cast<PitchControl*>(pitch.moduleAt(v, 0));
        EXPECT_EQ(module->getPitchOffset(), -12.0f);
        EXPECT_EQ(module->getKeyFollow(), 0.5f);
        module->update(1);
        // key = voice index: (v - 64) x 0.5 - 12 + 64
        EXPECT_FLOAT_EQ(module->value(), stepOfNote((v - 64) * 0.5f + 52.0f)) << v;
    }
}

TEST(FmDepthControl, EightTimesTheSumAndNeverNegative) {
    struct Case {
        float modA, amountA, modB, amountB, route, depth, expected;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, 0.0f},
        {0, 0, 0, 0, 0, 0.5f, 4.0f},
        {0, 0, 0, 0, 0, 1.0f, 8.0f},
        {1.0f, 0.5f, 0, 0, 0.25f, 0.25f, 8.0f},
        {-1.0f, 1.0f, 0, 0, 0, 0.5f, 0.0f},  // a negative sum gives 0
        {0, 0, 0.5f, -0.5f, -0.1f, 0.6f, 2.0f},
        {0, 0, 0, 0, nan, 0.5f, 0.0f},
        {0, 0, 0, 0, inf, 0.5f, FmDepthControl::maxDepth},
        {0, 0, 0, 0, -inf, 0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        SynthContext context;
        ConstantHolder modA(&context, c.modA), modB(&context, c.modB), amountA(&context, c.amountA);
        ConstantHolder amountB(&context, c.amountB), route(&context, c.route),
            depth(&context, c.depth);
        FmDepthControlHolder fm(&context);
        fm.setInputSources6(&modA, &modB, &amountA, &amountB, &route, &depth);
        fm.moduleAt(0, 0)->update(1);
        EXPECT_FLOAT_EQ(valueOf(fm), c.expected) << c.route << " " << c.depth;
    }
}

// The whole pitch path of one oscillator: portamento key, pitch modulation
// and the matrix route "OSC1 Pitch", driven by MIDI.
struct VoicePitchRig {
    // The handler must be declared first, and the trigger before the portamento, because later
    // members are built from their addresses.
    NoteHandler handler{4, -1};
    TriggerSourceHolder trigger{&handler};
    PortamentoPatch portamento{&handler, &trigger};
    PitchModPatch pitchMod{&handler};
    ModMatrix matrix{&handler};
    ConstantHolder zero{&handler};
    PitchControlHolder pitch{&handler};
    std::uint32_t tick = 0;

    VoicePitchRig() {
        pitchMod.setDriftAmount(0.0f);
        pitch.setPitchOffset(0.0f);
        pitch.setInputSources7(&zero, &zero, &zero, &zero,
                               matrix.getDestinationInput(modDestinationOsc1Pitch),
                               portamento.getOutput(), pitchMod.getOutput());
    }
    // Applies the queued events and renders one block (after a skipped one,
    // so the lags start at their inputs); returns the newest voice's step.
    float block() {
        handler.processBlock(64);
        tick += 2;
        const int voice = handler.voiceIndexOf(handler.soundingVoices().front());
        pitch.moduleAt(voice, 0)->update(tick);
        return valueOf(pitch, voice);
    }
};

TEST(PitchControl, NotesTuneBendAndRoutesThroughThePatches) {
    VoicePitchRig rig;
    struct Step {
        const char* what;
        std::uint8_t status, data1, data2;
        float tune, range;
        float note;
    };
    const Step steps[] = {
        {"note 60", 0x90, 60, 100, 0.0f, 2.0f, 60.0f},
        {"note 67", 0x90, 67, 100, 0.0f, 2.0f, 67.0f},
        {"master tune +0.5", 0, 0, 0, 0.5f, 2.0f, 67.5f},
        {"full bend down, range 12", 0xE0, 0, 0, 0.5f, 12.0f, 55.5f},
        {"bend centre", 0xE0, 0, 64, -1.0f, 12.0f, 66.0f},
    };
    for (const Step& s : steps) {
        if (s.status) rig.handler.queueMidiEvent(0, s.status, s.data1, s.data2);
        rig.pitchMod.setMasterTune(s.tune);
        rig.pitchMod.setBendRange(s.range);
        EXPECT_FLOAT_EQ(rig.block(), stepOfNote(s.note)) << s.what;
    }

    // A Constant route at full depth onto OSC1 Pitch adds 24 semitones.
    rig.matrix.setSource(0, modSourceConstant);
    rig.matrix.setRouteDepth(0, 1.0f);
    rig.matrix.setDestination(0, modDestinationOsc1Pitch);
    EXPECT_FLOAT_EQ(rig.block(), stepOfNote(66.0f + 24.0f));
    rig.matrix.setRouteDepth(0, -0.5f);
    EXPECT_FLOAT_EQ(rig.block(), stepOfNote(66.0f - 12.0f));
}

}  // namespace
