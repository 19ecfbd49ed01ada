// Controller maps and MIDI learn, bank select and program change, as MIDI
// reaches them through the plug-in's block loop.

#include <gtest/gtest.h>

#include "plugin/ControllerMapHandler.h"
#include "plugin/parameters/ParameterTable.h"
#include "tests/support/PluginRig.h"

using plugin_rig::FakeHost;
using plugin_rig::MidiList;

namespace {

float controlValue(int controller) { return indexToNormalized(controller, 129); }
// 100 positions, 0 to 99, where 99 stands for no parameter; writing 1.0f therefore clears a slot's
// target.
float parameterValue(int parameter) { return indexToNormalized(parameter, 100); }

class ControllerMaps : public plugin_rig::PluginFixture {
protected:
    // Hands the messages to the plug-in and renders one host block of 64.
    void play(MidiList& midi) {
        // The messages have to be handed over before the block is rendered, since the tests read
        // the result as soon as play returns.
        dispatch(effProcessEvents, 0, 0, midi.list());
        AEffect* effect = plugin->getAeffect();
        plugin_rig::StereoBuffer buffer(64);
        effect->processReplacing(effect, nullptr, buffer.outputs(), 64);
    }
    // Sends one message in a block of its own. Two calls in a row are handled strictly one after
    // the other, which the learn test needs to tell the learned message from the first driving
    // one.
    void controller(int number, int value) {
        MidiList midi;
        midi.controller(0, static_cast<uint8_t>(number), static_cast<uint8_t>(value));
        play(midi);
    }
    // Sets both halves through the plug-in's parameters, not the handler. The slot rules still
    // apply on this route: controller 64 would end up as 65.
    void bind(int slot, int controllerNumber, int parameter) {
        plugin->setParameter(Param::mapControl(slot), controlValue(controllerNumber));
        plugin->setParameter(Param::mapParameter(slot), parameterValue(parameter));
    }
    ControllerMapHandler& handler() { return plugin->getNoteHandler(); }
};

TEST_F(ControllerMaps, SlotControllerRules) {
    // The reserved controllers 64, 120 and 123 move up to the next number. Negative values become
    // 0, and values above 128 also become 0 instead of being clamped to 128, so a value out of
    // range does not arm learn.
    const struct {
        int32_t given;
        int32_t stored;
    } cases[] = {
        {-5, 0},    {0, 0},     {1, 1},     {7, 7},     {63, 63},   {64, 65}, {65, 65},
        {119, 119}, {120, 121}, {123, 124}, {127, 127}, {128, 128}, {129, 0}, {1000, 0},
    };
    for (const auto& c : cases) {
        handler().setControlSlot(3, c.given);
        EXPECT_EQ(handler().controlSlot(3), c.stored) << c.given;
    }
    // Out-of-range parameters fall back to 99 from both ends: -1 gives 99, not 0, so it does not
    // pick the first parameter.
    const struct {
        int32_t given;
        int32_t stored;
    } parameters[] = {{-1, 99}, {0, 0}, {33, 33}, {98, 98}, {99, 99}, {150, 99}};
    for (const auto& c : parameters) {
        handler().setParameterSlot(3, c.given);
        EXPECT_EQ(handler().parameterSlot(3), c.stored) << c.given;
    }
    // Slots outside 0..15 are ignored and read as empty.
    handler().setControlSlot(16, 7);
    handler().setParameterSlot(-1, 7);
    EXPECT_EQ(handler().controlSlot(16), 0);
    EXPECT_EQ(handler().parameterSlot(-1), 99);
}

TEST_F(ControllerMaps, SlotsFollowTheirParameters) {
    plugin->setParameter(Param::mapControl(0), controlValue(64));
    EXPECT_EQ(handler().controlSlot(0), 65);  // the sustain pedal is never a slot's
    plugin->setParameter(Param::mapControl(15), 1.0f);
    EXPECT_EQ(handler().controlSlot(15), 128);  // learn
    plugin->setParameter(Param::mapParameter(15), parameterValue(Param::FilterCutoff));
    EXPECT_EQ(handler().parameterSlot(15), Param::FilterCutoff);
    plugin->setParameter(Param::mapParameter(15), 1.0f);
    EXPECT_EQ(handler().parameterSlot(15), 99);
}

TEST_F(ControllerMaps, MappedControllerSetsItsParameterWithoutTellingTheHost) {
    bind(0, 1, Param::FilterCutoff);
    // Counted after bind, so that host calls made while the slot is set up do not enter the
    // comparison.
    const int automated = FakeHost::instance().automateCalls;
    const struct {
        int value;
        float expected;
    } cases[] = {{127, 1.0f}, {0, 0.0f}, {64, 64.0f / 127.0f}, {1, 1.0f / 127.0f}};
    // A controller value becomes value / 127, compared without tolerance: 64 gives about 0.5039.
    // The last case leaves 1/127 behind, which the check for controller 2 relies on.
    for (const auto& c : cases) {
        controller(1, c.value);
        EXPECT_EQ(plugin->getParameter(Param::FilterCutoff), c.expected) << c.value;
    }
    EXPECT_EQ(FakeHost::instance().automateCalls, automated);
    // The editor follows, with the parameter's name on the status line.
    ASSERT_FALSE(editor.parameters.empty());
    EXPECT_EQ(editor.parameters.back().index, Param::FilterCutoff);
    EXPECT_EQ(editor.lastStatus().first, "Filter Cutoff Frequency");
    // Another controller moves nothing.
    controller(2, 90);
    EXPECT_EQ(plugin->getParameter(Param::FilterCutoff), 1.0f / 127.0f);
}

TEST_F(ControllerMaps, SlotsSharingAControllerEachGetTheValue) {
    bind(0, 7, Param::FilterCutoff);
    // Two slots with different targets listen to controller 7, so finding the first match must not
    // end the search. Parameter 34 is read back below as FilterResonance.
    bind(5, 7, 34);
    bind(6, 7, 99);  // parameter "none": nothing to move
    controller(7, 127);
    EXPECT_EQ(plugin->getParameter(Param::FilterCutoff), 1.0f);
    EXPECT_EQ(plugin->getParameter(Param::FilterResonance), 1.0f);
}

TEST_F(ControllerMaps, LearnTakesTheNextControllerAndOnlyTheFollowingMessageDrivesTheSlot) {
    plugin->setParameter(Param::mapParameter(0), parameterValue(Param::FilterCutoff));
    plugin->setParameter(Param::mapControl(0), 1.0f);
    ASSERT_EQ(handler().controlSlot(0), 128);
    // Taken while learn is armed. Had the learned message driven the target, the cutoff would
    // become 100 / 127, about 0.787.
    const float cutoff = plugin->getParameter(Param::FilterCutoff);

    controller(7, 100);
    EXPECT_EQ(handler().controlSlot(0), 7);
    EXPECT_EQ(plugin->getParameter(Param::mapControl(0)), controlValue(7));
    EXPECT_EQ(plugin->getParameter(Param::FilterCutoff), cutoff);  // learning does not drive
    EXPECT_EQ(editor.lastStatus().first, "Controller Map 1: Control");

    controller(7, 127);
    EXPECT_EQ(plugin->getParameter(Param::FilterCutoff), 1.0f);
}

TEST_F(ControllerMaps, ReservedControllersDoNotEndLearn) {
    plugin->setParameter(Param::mapControl(0), 1.0f);
    plugin->setParameter(Param::mapControl(1), 1.0f);
    // These numbers are not accepted as a learned controller, so slot 0 must still read 128 after
    // each; otherwise a pedal press would use up the learn.
    for (int reserved : {64, 0, 120, 123}) {
        controller(reserved, 0);
        EXPECT_EQ(handler().controlSlot(0), 128) << reserved;
    }
    // Both learning slots take the same message.
    controller(11, 5);
    EXPECT_EQ(handler().controlSlot(0), 11);
    EXPECT_EQ(handler().controlSlot(1), 11);
}

TEST_F(ControllerMaps, ControllerValuesAreStoredForTheModulationSources) {
    controller(1, 99);
    controller(64, 127);
    EXPECT_EQ(handler().controllerValue(1), 99);
    EXPECT_EQ(handler().controllerValue(64), 127);
    EXPECT_EQ(handler().sustain(), 127);
}

TEST_F(ControllerMaps, AllNotesOffSilencesEveryVoiceButKeepsTheHeldKeys) {
    MidiList notes;
    notes.noteOn(0, 60).noteOn(0, 64);
    play(notes);
    ASSERT_EQ(handler().heldKeys().count(), 2);
    controller(123, 0);
    for (int v = 0; v < handler().voiceCount(); ++v) {
        EXPECT_EQ(handler().noteRecord(v).gate, 0) << v;
    }
    EXPECT_EQ(handler().heldKeys().count(), 2);
}

TEST_F(ControllerMaps, BankSelectAndProgramChangeSelectPrograms) {
    // The 512 programs form four banks of 128. A program change keeps the bank: 300 is 2 * 128 +
    // 44, so value 5 gives 256 + 5 = 261. Bank select keeps the place in the bank and takes the
    // value modulo 4: 5 gives bank 1, 128 + 44 = 172. The status shows the bank as a letter and
    // the place counted from 1.
    const struct {
        int start;
        int controllerNumber;  // -1: program change
        int value;
        int selected;
        const char* status;
    } cases[] = {
        {300, -1, 5, 261, "Program C-6"},   {300, 0, 5, 172, "Program B-45"},
        {300, 0, 6, 300, "Program C-45"},   {10, 0, 7, 394, "Program D-11"},
        {0, -1, 127, 127, "Program A-128"}, {511, -1, 0, 384, "Program D-1"},
    };
    for (const auto& c : cases) {
        plugin->setProgram(c.start);
        MidiList midi;
        if (c.controllerNumber < 0) {
            midi.programChange(0, static_cast<uint8_t>(c.value));
        } else {
            midi.controller(0, static_cast<uint8_t>(c.controllerNumber),
                            static_cast<uint8_t>(c.value));
        }
        play(midi);
        EXPECT_EQ(plugin->getProgram(), c.selected) << c.start << " " << c.value;
        EXPECT_EQ(editor.lastStatus().first, c.status) << c.start << " " << c.value;
    }
}

TEST_F(ControllerMaps, MidiNeverProducesAnEditorCommand) {
    plugin->setParameter(Param::FilterCutoff, 0.3f);
    MidiList midi;
    // A program change of 200 is no MIDI message (data byte above 127).
    midi.programChange(0, 200).controller(0, 0, 200);
    play(midi);
    // Dropping the top bit would turn 200 into 72 and select program 72, so a program still at 0
    // shows that the message was discarded.
    EXPECT_EQ(plugin->getProgram(), 0);
    EXPECT_FALSE(plugin->hasClipboard());
    EXPECT_EQ(plugin->getParameter(Param::FilterCutoff), 0.3f);
}

TEST_F(ControllerMaps, TheMapSurvivesProgramChangesFromMidi) {
    // The slot must keep both halves over the program change; the final message shows that the
    // binding still drives the newly selected program.
    bind(2, 1, Param::FilterCutoff);
    MidiList midi;
    midi.programChange(0, 41);
    play(midi);
    ASSERT_EQ(plugin->getProgram(), 41);
    EXPECT_EQ(handler().controlSlot(2), 1);
    EXPECT_EQ(plugin->getParameter(Param::mapControl(2)), controlValue(1));
    controller(1, 127);
    EXPECT_EQ(plugin->getParameter(Param::FilterCutoff), 1.0f);
}

}  // namespace
