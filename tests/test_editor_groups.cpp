// The control groups on an offscreen window with scripted input: what each
// family sends for a click, the filter-type selector's wide buttons, the
// steppers' bounds, knob drags as one gesture, and host values that are not
// numbers or lie outside 0..1.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "editor/ButtonGroups.h"
#include "editor/FilterTypeSelector.h"
#include "editor/KnobGroup.h"
#include "editor/OnOffGroup.h"
#include "editor/StepperGroups.h"
#include "editor/TabButton.h"
#include "platform/guikit/CSpecialDigit.h"
#include "plugin/parameters/ParameterId.h"
#include "plugin/parameters/ParameterTable.h"
#include "support/EditorRig.h"

using namespace editor_rig;

namespace {

// Gives the middle of one option's slice of 0..1, so a rounding error can't tip the value into a
// neighbouring option. Option 7 of 12 is 7.5 / 12 = 0.625, and 0.625 x 12 = 7.5 truncates back to
// 7.
constexpr float itn(int index, int count) { return (index + 0.5f) / count; }

// Builds three quality buttons over four shape buttons that share one parameter of 12 options. The
// option is shape x 3 + quality: shape 3 with quality 2 is 3 x 3 + 2 = 11.
std::unique_ptr<TwoRowRadioGroup> makeOsc1Waveform(GroupRig& rig) {
    auto group = std::make_unique<TwoRowRadioGroup>(&rig.editor, Param::Osc1Waveform, 3, 4);
    for (int i = 0; i < 3; ++i) {
        group->firstRow().add(8 + 10 * i, 80, 10, 12, rig.skin(142), i);
    }
    // The index runs across, then down: 0 and 1 are the upper pair, 2 and 3 the lower one.
    const CCoord shapes[4][2] = {{8, 38}, {23, 38}, {8, 50}, {23, 50}};
    for (int i = 0; i < 4; ++i) {
        group->secondRow().add(shapes[i][0], shapes[i][1], 15, 12, rig.skin(141), i);
    }
    return group;
}

// Each button here is one bit of the option, so six buttons make 64 options and several can be lit
// at once. With option 1 set, a click on button 3 gives 1 + 8 = 9.
std::unique_ptr<BitToggleGroup> makeLfo1Waveform(GroupRig& rig) {
    auto group = std::make_unique<BitToggleGroup>(&rig.editor, Param::Lfo1Waveform, 6);
    for (int i = 0; i < 6; ++i) {
        // Two columns of three: button 3 has column 1 and row 1, which puts it at x 569, y 50.
        group->firstRow().add(554 + 15 * (i % 2), 38 + 12 * (i / 2), 15, 12, rig.skin(141), i);
    }
    return group;
}

// Four exclusive sources sit over three targets that toggle as bits. The option is targets x 4 +
// source, 32 in all: source 2 with target bits 0 and 2 is 5 x 4 + 2 = 22.
std::unique_ptr<RadioToggleGroup> makeOsc2ModA(GroupRig& rig) {
    auto group = std::make_unique<RadioToggleGroup>(&rig.editor, Param::Osc2ModAConnection, 4, 3);
    for (int i = 0; i < 4; ++i) {
        group->firstRow().add(167, 152 + 12 * i, 24, 12, rig.skin(150), i);
    }
    for (int i = 0; i < 3; ++i) {
        group->secondRow().add(167, 216 + 12 * i, 24, 12, rig.skin(151), i);
    }
    return group;
}

// The group is made with room for three, but the number of buttons added decides how many options
// 0..1 is divided into. With two buttons, button 1 sends 1.5 / 2 = 0.75.
std::unique_ptr<RadioGroup> makeRadio(GroupRig& rig, int32_t tag, int buttons) {
    auto group = std::make_unique<RadioGroup>(&rig.editor, tag, 3);
    for (int i = 0; i < buttons; ++i) {
        group->firstRow().add(341 + 12 * i, 69, 12, 10, rig.skin(146), i);
    }
    return group;
}

// The 16 types are family x 4 + variant. Type 9 is family 2, variant 1, so a click on family 0
// keeps the variant and gives type 1. Families 2 and 3 show wide buttons, each made of two
// neighbouring variants.
std::unique_ptr<FilterTypeSelector> makeFilterType(GroupRig& rig) {
    return std::make_unique<FilterTypeSelector>(&rig.editor, Param::FilterType, 302, 38,
                                                rig.skin(144), rig.skin(145));
}

// A null button counts as off, so a failed lookup breaks an expectation of a lit button instead of
// dereferencing null.
bool isOn(TabButton* button) { return button && button->getValue() == 1.0f; }

}  // namespace

// ------------------------------------------------------------- clicks

// One click on a group in a given state, and what reaches the host.
struct ClickCase {
    // Put on the trace, so a failure inside the shared loop names its row of the table.
    const char* name;
    // Builds a new group in the rig of its own case, so no state passes from one row to the next.
    std::function<std::unique_ptr<ParamControlGroup>(GroupRig&)> make;
    // The raw value set before opening. It needn't be the middle of a slice: 0.2 and 0.3 are used
    // as well.
    float current;
    // The rectangle clicked, found on the open group.
    std::function<CRect(ParamControlGroup&)> target;
    // The parameter index expected on the begin, automate and end calls alike.
    int32_t tag;
    float sent;  // NaN: nothing is sent
};

namespace {

// The cast is unchecked, so a case may use this only with a make function that builds a
// ButtonGroup. The helpers below have the same condition for their own types.
CRect firstRow(ParamControlGroup& group, int i) {
    return static_cast<ButtonGroup&>(group).firstRow().rect(i);
}
CRect secondRow(ParamControlGroup& group, int i) {
    return static_cast<ButtonGroup&>(group).secondRow().rect(i);
}
CRect family(ParamControlGroup& group, int f) {
    return static_cast<FilterTypeSelector&>(group).familyButtons().rect(f);
}
CRect variant(ParamControlGroup& group, int i) {
    return static_cast<FilterTypeSelector&>(group).variantButtons().rect(i);
}
// The minus and plus halves of a stepper's switch.
CRect minusHalf(ParamControlGroup& group) {
    // Only the four pixels at the left edge are used, which avoids working out where the two
    // halves meet.
    const CRect r = static_cast<StepperGroup&>(group).switchRect();
    return CRect(r.left, r.top, r.left + 4, r.bottom);
}
CRect plusHalf(ParamControlGroup& group) {
    // Mirrors the minus side, with four pixels measured inwards from the right edge.
    const CRect r = static_cast<StepperGroup&>(group).switchRect();
    return CRect(r.right - 4, r.top, r.right, r.bottom);
}

// NaN equals nothing, itself included, so the test loop has to recognise this marker with
// std::isnan and not with ==.
constexpr float nothing = std::numeric_limits<float>::quiet_NaN();

std::unique_ptr<ParamControlGroup> voices(GroupRig& rig) {
    return std::make_unique<VoiceCountStepper>(&rig.editor, Param::VoiceCount, 13, 278,
                                               rig.skin(133), rig.skin(134));
}
// Has 25 options, 0 to 24, where the number is the option itself: a step down from 12 sends 11.5 /
// 25 = 0.46.
std::unique_ptr<ParamControlGroup> bendRange(GroupRig& rig) {
    return std::make_unique<PitchBendRangeStepper>(&rig.editor, Param::PitchBendRange, 13, 123,
                                                   rig.skin(133), rig.skin(134));
}
// Has 17 options: 0 stands for all channels and 1 to 16 for a single one, so plus from 0.0 sends
// 1.5 / 17.
std::unique_ptr<ParamControlGroup> channel(GroupRig& rig) {
    return std::make_unique<MidiChannelStepper>(&rig.editor, Param::MidiChannel, 13, 41,
                                                rig.skin(133), rig.skin(134));
}

// The initialisers follow the field order of ClickCase: name, make, current, target, tag, sent. A
// row whose value changes expects the middle of the new option's slice, or exactly 0 or 1 for the
// on-off group.
const ClickCase clickCases[] = {
    {"on-off switches on",
     [](GroupRig& rig) -> std::unique_ptr<ParamControlGroup> {
         return std::make_unique<OnOffGroup>(&rig.editor, Param::Osc1Sync, CRect(8, 102, 38, 114),
                                             rig.skin(143), CPoint(0, 0));
     },
     0.2f, [](ParamControlGroup&) { return CRect(8, 102, 38, 114); }, Param::Osc1Sync, 1.0f},
    {"on-off switches off",
     [](GroupRig& rig) -> std::unique_ptr<ParamControlGroup> {
         // This case starts at exactly 0.5, which already counts as on, so the click must send
         // 0.0.
         return std::make_unique<OnOffGroup>(&rig.editor, Param::Osc1Sync, CRect(8, 102, 38, 114),
                                             rig.skin(143), CPoint(0, 0));
     },
     0.5f, [](ParamControlGroup&) { return CRect(8, 102, 38, 114); }, Param::Osc1Sync, 0.0f},
    // Shape saw and quality M: option 2 x 3 + 1.
    {"oscillator quality M under saw", makeOsc1Waveform, itn(6, 12),
     [](ParamControlGroup& g) { return firstRow(g, 1); }, Param::Osc1Waveform, itn(7, 12)},
    {"oscillator shape pulse keeps quality H", makeOsc1Waveform, itn(2, 12),
     [](ParamControlGroup& g) { return secondRow(g, 3); }, Param::Osc1Waveform, itn(11, 12)},
    // Sine on, the pulse bit added: bits 0 and 3.
    {"LFO waveform adds a bit", makeLfo1Waveform, itn(1, 64),
     [](ParamControlGroup& g) { return firstRow(g, 3); }, Param::Lfo1Waveform, itn(9, 64)},
    {"LFO waveform clears a bit", makeLfo1Waveform, itn(9, 64),
     [](ParamControlGroup& g) { return firstRow(g, 0); }, Param::Lfo1Waveform, itn(8, 64)},
    // Source LFO1 with FREQ on; FM added: targets 5 x 4 sources + 2.
    {"modulation target FM added", makeOsc2ModA, itn(1 * 4 + 2, 32),
     [](ParamControlGroup& g) { return secondRow(g, 2); }, Param::Osc2ModAConnection,
     itn(5 * 4 + 2, 32)},
    {"modulation source ENV2 keeps targets", makeOsc2ModA, itn(5 * 4 + 2, 32),
     [](ParamControlGroup& g) { return firstRow(g, 1); }, Param::Osc2ModAConnection,
     itn(5 * 4 + 1, 32)},
    {"radio button already on sends again",
     [](GroupRig& rig) -> std::unique_ptr<ParamControlGroup> {
         // The click doesn't change the choice, yet a full edit with the same value is still
         // expected.
         return makeRadio(rig, Param::FilterSaturationCurve, 3);
     },
     itn(1, 3), [](ParamControlGroup& g) { return firstRow(g, 1); }, Param::FilterSaturationCurve,
     itn(1, 3)},
    {"radio row of two buttons made with room for three",
     [](GroupRig& rig) -> std::unique_ptr<ParamControlGroup> {
         // 0.1 is button 0 of two. Dividing by the three places reserved would send 1.5 / 3 = 0.5
         // for button 1 instead of the expected 0.75.
         return makeRadio(rig, Param::EffectFeedbackConnection, 2);
     },
     0.1f, [](ParamControlGroup& g) { return firstRow(g, 1); }, Param::EffectFeedbackConnection,
     itn(1, 2)},
    {"filter family LP from band-pass 9 keeps the variant",
     [](GroupRig& rig) -> std::unique_ptr<ParamControlGroup> { return makeFilterType(rig); },
     itn(9, 16), [](ParamControlGroup& g) { return family(g, 0); }, Param::FilterType, itn(1, 16)},
    {"filter other half of a lit wide button",
     [](GroupRig& rig) -> std::unique_ptr<ParamControlGroup> { return makeFilterType(rig); },
     itn(8, 16), [](ParamControlGroup& g) { return variant(g, 1); }, Param::FilterType, itn(9, 16)},
    {"filter lower wide button of band-reject",
     [](GroupRig& rig) -> std::unique_ptr<ParamControlGroup> { return makeFilterType(rig); },
     itn(13, 16), [](ParamControlGroup& g) { return variant(g, 2); }, Param::FilterType,
     itn(14, 16)},
    {"filter family shown clicked again",
     [](GroupRig& rig) -> std::unique_ptr<ParamControlGroup> { return makeFilterType(rig); },
     itn(5, 16), [](ParamControlGroup& g) { return family(g, 1); }, Param::FilterType, itn(5, 16)},
    {"voices 16 plus one", voices, (16 - 0.5f) / 64, plusHalf, Param::VoiceCount, 16.5f / 64},
    {"voices 64 ignore plus", voices, 1.0f, plusHalf, Param::VoiceCount, nothing},
    {"voices 1 ignore minus", voices, 0.0f, minusHalf, Param::VoiceCount, nothing},
    {"voice number clicked sends it unchanged", voices, 0.3f,
     [](ParamControlGroup& g) { return static_cast<StepperGroup&>(g).displayRect(); },
     Param::VoiceCount, 0.3f},
    {"bend range 24 ignores plus", bendRange, 1.0f, plusHalf, Param::PitchBendRange, nothing},
    {"bend range 0 minus ignored", bendRange, 0.0f, minusHalf, Param::PitchBendRange, nothing},
    {"bend range 12 minus one", bendRange, itn(12, 25), minusHalf, Param::PitchBendRange,
     itn(11, 25)},
    {"channel all ignores minus", channel, 0.0f, minusHalf, Param::MidiChannel, nothing},
    {"channel 16 ignores plus", channel, 1.0f, plusHalf, Param::MidiChannel, nothing},
    {"channel all plus one", channel, 0.0f, plusHalf, Param::MidiChannel, itn(1, 17)},
};

}  // namespace

TEST(EditorGroups, EachClickSendsItsValueInsideOneEdit) {
    for (const ClickCase& c : clickCases) {
        SCOPED_TRACE(c.name);
        // Declared before the group, so it is destroyed after it: the group was given a pointer to
        // the rig's editor.
        GroupRig rig;
        auto group = c.make(rig);
        group->setValue(c.current);
        group->open();
        // Opening and the first idle must be over before the record is cleared, so that only calls
        // caused by the click are counted.
        rig.frame->idle();
        hostCalls().clear();
        // The target is worked out after open(), because the rectangles are read from the open
        // group.
        rig.click(c.target(*group));
        if (std::isnan(c.sent)) {
            EXPECT_TRUE(hostCalls().empty());
            continue;
        }
        // An assertion and not an expectation, because the lines below index three calls. A
        // failure here ends the whole test, and the remaining cases don't run.
        ASSERT_EQ(hostCalls().size(), 3u);
        EXPECT_EQ(hostCalls()[0], beginEdit(c.tag));
        EXPECT_EQ(hostCalls()[1].opcode, audioMasterAutomate);
        EXPECT_EQ(hostCalls()[1].index, c.tag);
        EXPECT_FLOAT_EQ(hostCalls()[1].value, c.sent);
        EXPECT_EQ(hostCalls()[2], endEdit(c.tag));
        // The group must hold the new value itself as well as report it.
        EXPECT_FLOAT_EQ(group->getValue(), c.sent);
    }
}

TEST(EditorGroups, RadioRowsKeepExactlyTheirChoiceLit) {
    GroupRig rig;
    auto curve = makeRadio(rig, Param::FilterSaturationCurve, 3);
    curve->setValue(itn(1, 3));
    curve->open();
    rig.click(curve->firstRow().rect(1));  // already on: stays on
    EXPECT_FALSE(isOn(curve->firstRow().button(0)));
    EXPECT_TRUE(isOn(curve->firstRow().button(1)));
    rig.click(curve->firstRow().rect(2));
    EXPECT_FALSE(isOn(curve->firstRow().button(1)));
    EXPECT_TRUE(isOn(curve->firstRow().button(2)));

    // 0.999 and 1.0 both pick the last button.
    curve->setValue(0.999f);
    EXPECT_TRUE(isOn(curve->firstRow().button(2)));
    // 0.999 x 3 = 2.997 truncates to 2, but 1.0 x 3 = 3 is one past the last index and has to be
    // held at 2.
    curve->setValue(1.0f);
    EXPECT_TRUE(isOn(curve->firstRow().button(2)));

    // This row has the same position as the curve row, which is still open, so the checks below
    // set values and don't click.
    auto feedback = makeRadio(rig, Param::EffectFeedbackConnection, 2);
    feedback->setValue(0.49f);
    feedback->open();
    EXPECT_TRUE(isOn(feedback->firstRow().button(0)));
    // The boundary belongs to the upper button: 0.49 x 2 = 0.98 is button 0, 0.5 x 2 = 1 is button
    // 1.
    feedback->setValue(0.5f);
    EXPECT_FALSE(isOn(feedback->firstRow().button(0)));
    EXPECT_TRUE(isOn(feedback->firstRow().button(1)));
}

TEST(EditorGroups, FilterTypeWideButtonsLightTheirRowAndVariantsShowTheFamilyCells) {
    GroupRig rig;
    auto filter = makeFilterType(rig);
    filter->setValue(itn(8, 16));
    filter->open();
    const ButtonRow& variants = filter->variantButtons();
    // Writes the four variant buttons as digits in index order, so one comparison also shows that
    // no other button is lit.
    auto lit = [&] {
        std::string s;
        for (int i = 0; i < 4; ++i) s += isOn(variants.button(i)) ? '1' : '0';
        return s;
    };
    EXPECT_EQ(lit(), "1100");
    // Cells are 15 pixels wide and ordered by type, so a button's offset is 15 x (family x 4 + its
    // index). Here that is 15 x (2 x 4 + 0) = 120.
    EXPECT_EQ(variants.button(0)->getOffset().x, 15 * 8);
    rig.click(variants.rect(1));
    EXPECT_EQ(filter->getType(), 9);
    EXPECT_EQ(lit(), "1100");  // the top row stays lit
    rig.click(variants.rect(3));
    EXPECT_EQ(filter->getType(), 11);
    EXPECT_EQ(lit(), "0011");
    // To the low-pass family: single buttons, the variant kept, LP cells.
    rig.click(filter->familyButtons().rect(0));
    // Type 11 is family 2, variant 3. Family 0 with the same variant is 0 x 4 + 3 = 3.
    EXPECT_EQ(filter->getType(), 3);
    EXPECT_EQ(lit(), "0001");
    EXPECT_EQ(variants.button(2)->getOffset().x, 15 * 2);
    EXPECT_TRUE(isOn(filter->familyButtons().button(0)));
    EXPECT_FALSE(isOn(filter->familyButtons().button(2)));
    // From the host: high-pass 4 moves family and cells.
    filter->setValue(itn(4, 16));
    // Type 4 is family 1, variant 0. This family has single buttons, so only one is lit, where
    // type 8 lit two.
    EXPECT_EQ(lit(), "1000");
    EXPECT_TRUE(isOn(filter->familyButtons().button(1)));
    EXPECT_EQ(variants.button(0)->getOffset().x, 15 * 4);
}

TEST(EditorGroups, AKnobDragIsOneGestureForTheHost) {
    GroupRig rig;
    KnobGroup knob(&rig.editor, Param::FilterCutoff, 348, 99, rig.skin(131));
    knob.setValue(0.5f);
    knob.open();
    rig.frame->idle();
    hostCalls().clear();
    // The pointer goes 20 pixels right in two moves, at 0.005 a pixel: 0.5 + 20 x 0.005 = 0.6. The
    // release is at the last drag position and so adds no movement.
    rig.window.script().press(359, 110).drag(369, 110).drag(379, 110).release(379, 110);
    rig.frame->idle();
    // Four is the least possible: begin, the value at the press, one move and end. It also keeps
    // the indexing below in range.
    ASSERT_GE(hostCalls().size(), 4u);
    EXPECT_EQ(hostCalls().front(), beginEdit(Param::FilterCutoff));
    EXPECT_EQ(hostCalls().back(), endEdit(Param::FilterCutoff));
    // The press reports the value unchanged, then each move.
    EXPECT_EQ(hostCalls()[1], automate(Param::FilterCutoff, 0.5f));
    // Leaves out the first and last calls. A begin or end found between them would mean the drag
    // had been split into several edits.
    for (std::size_t i = 1; i + 1 < hostCalls().size(); ++i) {
        EXPECT_EQ(hostCalls()[i].opcode, audioMasterAutomate);
        EXPECT_EQ(hostCalls()[i].index, Param::FilterCutoff);
    }
    EXPECT_FLOAT_EQ(hostCalls()[hostCalls().size() - 2].value, 0.6f);
    EXPECT_FLOAT_EQ(knob.getValue(), 0.6f);
}

TEST(EditorGroups, HostValuesOutsideTheRangeNeverPickBeyondATable) {
    // The last entry is the smallest float above 1, which checks the edge itself and not just
    // values far outside.
    const float odd[] = {std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity(),
                         -3.0f,
                         7.0f,
                         std::nextafter(1.0f, 2.0f)};
    for (float v : odd) {
        SCOPED_TRACE(v);
        GroupRig rig;
        auto radio = makeRadio(rig, Param::FilterSaturationCurve, 3);
        auto toggles = makeLfo1Waveform(rig);
        auto filter = makeFilterType(rig);
        VoiceCountStepper voiceCount(&rig.editor, Param::VoiceCount, 13, 278, rig.skin(133),
                                     rig.skin(134));
        KnobGroup knob(&rig.editor, Param::FilterCutoff, 348, 99, rig.skin(131));
        // The groups are opened first, so each odd value goes through the update of views that
        // already exist.
        radio->open();
        toggles->open();
        filter->open();
        voiceCount.open();
        knob.open();
        radio->setValue(v);
        toggles->setValue(v);
        filter->setValue(v);
        voiceCount.setValue(v);
        knob.setValue(v);
        // A comparison with NaN is false, so NaN falls in with the negative values without a case
        // of its own.
        const bool high = v > 0.5f;  // NaN and everything below 0 count as 0
        EXPECT_EQ(radio->choice(0), high ? 2 : 0);
        // 63 is all six bits set, the last of the 64 options.
        EXPECT_EQ(toggles->choice(0), high ? 63 : 0);
        EXPECT_EQ(filter->getType(), high ? 15 : 0);
        EXPECT_EQ(voiceCount.getNumber(), high ? 64 : 1);
        // NaN would fail this comparison, so the knob must store a real 0 and not merely draw one.
        EXPECT_EQ(knob.getValue(), high ? 1.0f : 0.0f);
        rig.frame->idle();  // draws every view from inside its bitmap
    }
}

TEST(EditorGroups, ValuesSetWhileClosedShowWhenOpenAndRepeatsLeaveViewsAlone) {
    GroupRig rig;
    auto waveform = makeOsc1Waveform(rig);
    waveform->setValue(itn(7, 12));  // saw, M
    waveform->open();
    // Option 7 is 2 x 3 + 1: quality button 1 and shape button 2.
    EXPECT_TRUE(isOn(waveform->firstRow().button(1)));
    EXPECT_TRUE(isOn(waveform->secondRow().button(2)));
    EXPECT_FALSE(isOn(waveform->secondRow().button(0)));

    VoiceCountStepper voiceCount(&rig.editor, Param::VoiceCount, 13, 278, rig.skin(133),
                                 rig.skin(134));
    voiceCount.setValue(15.5f / 64);
    voiceCount.open();
    // Relies on the order of opening: the stepper is opened last, so its views end the frame's
    // list, with the digits next to last. If another group is opened after it, this index has to
    // change. The cast gives null for a view of another type.
    auto* digits = dynamic_cast<CSpecialDigit*>(rig.frame->getView(rig.frame->getNbViews() - 2));
    ASSERT_NE(digits, nullptr);
    EXPECT_EQ(digits->shownNumber(), 16);

    // Draws what opening left dirty. Without this, the check below couldn't tell old redraw
    // requests from ones made by the repeated values.
    rig.frame->idle();
    waveform->setValue(itn(7, 12));
    voiceCount.setValue(15.5f / 64);
    for (long i = 0; i < rig.frame->getNbViews(); ++i) {
        EXPECT_FALSE(rig.frame->getView(i)->isDirty()) << i;
    }
    waveform->close();
    voiceCount.close();
    // Both groups must take out every view they added, since nothing else was opened in this
    // frame.
    EXPECT_EQ(rig.frame->getNbViews(), 0);
}
