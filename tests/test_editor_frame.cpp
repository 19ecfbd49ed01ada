// The editor object and its frame on an offscreen window: opening and
// closing, the tabs and the COPY and PASTE buttons, the status lines, and
// values from the plug-in, from any thread, reaching the right page by the
// next idle and never before.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <thread>

#include "editor/EditorFrame.h"
#include "editor/EditorPages.h"
#include "editor/MenuGroups.h"
#include "editor/SynthEditor.h"
#include "editor/TabButton.h"
#include "editor/TextDisplay.h"
#include "platform/guikit/CKickButton.h"
#include "platform/guikit/COnOffButton.h"
#include "plugin/ProgramRecord.h"
#include "plugin/parameters/ParameterTable.h"
#include "support/EditorRig.h"

using namespace editor_rig;

namespace {

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override { editor.setTitles("Quorvel2 Software Synthesizer", "Version 2.0"); }
    void TearDown() override { editor.close(); }

    void open() { ASSERT_TRUE(editor.open(window.handle())); }
    EditorFrame& frame() { return *editor.getEditorFrame(); }

    // The shown control of a parameter, or null.
    CControl* control(int32_t tag) {
        for (long i = 0; i < frame().getNbViews(); ++i) {
            auto* c = dynamic_cast<CControl*>(frame().getView(i));
            if (c && c->getTag() == tag && c->getListener() != &frame()) {
                return c;
            }
        }
        return nullptr;
    }
    std::string line(int n) {
        char text[CTextEdit::maxTextLength + 1];
        frame().getTextLine(n)->getText(text);
        return text;
    }
    void click(const CRect& r) {
        window.script().click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        editor.idle();
    }

    RecordingPlugin plugin;
    SynthEditor editor{&plugin};
    OffscreenWindow window{EditorFrame::width, EditorFrame::height};
};

}  // namespace

TEST_F(FrameTest, OpensOnTheParamPageWithTheTitleLines) {
    ERect* rect = nullptr;
    ASSERT_TRUE(editor.getRect(&rect));
    EXPECT_EQ(rect->right - rect->left, 718);
    EXPECT_EQ(rect->bottom - rect->top, 310);
    for (int round = 0; round < 2; ++round) {
        open();
        EXPECT_EQ(frame().getCurrentPage(), 0);
        EXPECT_EQ(frame().getParamTab()->getValue(), 1.0f);
        EXPECT_EQ(frame().getControlTab()->getValue(), 0.0f);
        ASSERT_NE(frame().getBackground(), nullptr);
        EXPECT_EQ(frame().getBackground()->getResourceId(), 128);
        EXPECT_TRUE(frame().getBackground()->isLoaded());
        EXPECT_EQ(line(0), "Quorvel2 Software Synthesizer");
        EXPECT_EQ(line(1), "Version 2.0");
        editor.idle();
        // A status text replaces the titles; while closed one is lost.
        editor.setStatusText("OSC1 Pitch", nullptr);
        editor.idle();
        EXPECT_EQ(line(0), "OSC1 Pitch");
        EXPECT_EQ(line(1), "");
        editor.setStatusText(nullptr, nullptr);
        editor.idle();
        EXPECT_EQ(line(0), "");
        editor.close();
        EXPECT_EQ(editor.getEditorFrame(), nullptr);
        EXPECT_EQ(editor.getFrame(), nullptr);
        editor.setStatusText("lost", "lost");
    }
}

TEST_F(FrameTest, HostValuesReachTheRightPageAtTheNextIdleOnly) {
    open();
    editor.idle();
    CControl* cutoff = control(Param::FilterCutoff);
    ASSERT_NE(cutoff, nullptr);
    // From another thread, as automation on the audio thread: the view is
    // not touched until the window's own idle.
    std::thread audio([&] {
        editor.setParameter(Param::FilterCutoff, 0.25f);
        editor.setParameter(Param::modDepth(7), 0.75f);   // the hidden page
        editor.setParameter(Param::Portamento, 0.6f);     // the fixed strip
        editor.setParameter(Param::mapControl(6), 0.4f);  // a map row
        editor.setParameter(176, 0.9f);                   // no parameter
        editor.setParameter(-1, 0.9f);
        editor.setParameter(Param::Osc1Pitch, std::nanf(""));
    });
    audio.join();
    EXPECT_NE(cutoff->getValue(), 0.25f);
    EXPECT_EQ(editor.getParameterCopy(Param::FilterCutoff), 0.25f);
    EXPECT_EQ(editor.getParameterCopy(Param::Osc1Pitch), 0.0f);
    editor.idle();
    EXPECT_EQ(cutoff->getValue(), 0.25f);
    ASSERT_NE(control(Param::Portamento), nullptr);
    EXPECT_EQ(control(Param::Portamento)->getValue(), 0.6f);
    EXPECT_EQ(control(Param::modDepth(7)), nullptr);  // hidden: no view
    EXPECT_EQ(frame().getModulationPage()->getGroup(7)->getValue(), 0.75f);

    // The CONTROL tab shows it; a second click only leaves the tab on.
    click(frame().getControlTab()->getViewSize());
    EXPECT_EQ(frame().getCurrentPage(), 1);
    ASSERT_NE(control(Param::modDepth(7)), nullptr);
    EXPECT_EQ(control(Param::modDepth(7))->getValue(), 0.75f);
    ASSERT_NE(control(Param::Portamento), nullptr);
    EXPECT_EQ(control(Param::FilterCutoff), nullptr);
    click(frame().getControlTab()->getViewSize());
    EXPECT_EQ(frame().getCurrentPage(), 1);
    EXPECT_EQ(frame().getControlTab()->getValue(), 1.0f);
    EXPECT_EQ(frame().getParamTab()->getValue(), 0.0f);
    EXPECT_EQ(frame().getBackground()->getResourceId(), 129);

    // While CONTROL is shown, the main page still takes its values.
    editor.setParameter(Param::FilterCutoff, 0.8f);
    editor.idle();
    click(frame().getParamTab()->getViewSize());
    EXPECT_EQ(frame().getCurrentPage(), 0);
    ASSERT_NE(control(Param::FilterCutoff), nullptr);
    EXPECT_EQ(control(Param::FilterCutoff)->getValue(), 0.8f);
    EXPECT_TRUE(hostCalls().empty());  // the host's values are not sent back
}

TEST_F(FrameTest, ChangesWhileClosedLandInTheCopiesAndShowWhenOpened) {
    ProgramRecord program = {};
    std::strcpy(program.name, "Warm Pad");
    program.value[Param::Osc1Waveform] = (7 + 0.5f) / 12;
    program.value[Param::OutputVolume] = 0.3f;
    program.value[Param::modSource(2)] = (131 + 0.5f) / 138;
    float map[32] = {};
    map[6] = (10 + 0.5f) / 129;  // parameter 150: slot 7's controller
    editor.setProgramAndControllerMap(program, map);
    editor.setParameter(Param::mapControl(6), (11 + 0.5f) / 129);
    EXPECT_FLOAT_EQ(editor.getParameterCopy(150), (11 + 0.5f) / 129);
    EXPECT_FLOAT_EQ(editor.getParameterCopy(Param::OutputVolume), 0.3f);
    plugin.values[150] = editor.getParameterCopy(150);
    open();
    editor.idle();
    EXPECT_EQ(control(Param::OutputVolume)->getValue(), 0.3f);
    auto* source = dynamic_cast<MenuGroup*>(frame().getModulationPage()->getGroup(18));
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->getRow(), modSourceMenuTable.rowOf(131));
    auto* slot = dynamic_cast<MenuGroup*>(frame().getModulationPage()->getGroup(67));
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->getRow(), controllerMenuTable.rowOf(11));

    // A program selected while open: a whole reload at the next idle; a map
    // load leaves the program's rows and a program load the map's.
    program.value[Param::OutputVolume] = 0.7f;
    program.value[Param::modSource(2)] = 0.0f;
    editor.setProgramRecord(program);
    editor.idle();
    EXPECT_EQ(control(Param::OutputVolume)->getValue(), 0.7f);
    EXPECT_EQ(source->getRow(), 0);
    EXPECT_EQ(slot->getRow(), controllerMenuTable.rowOf(11));
    map[6] = 0.0f;
    editor.setControllerMap(map);
    editor.idle();
    EXPECT_EQ(slot->getRow(), 0);
    EXPECT_EQ(control(Param::OutputVolume)->getValue(), 0.7f);
}

TEST_F(FrameTest, CopyAndPasteRunOnThePressOnly) {
    open();
    editor.idle();
    window.script().press(370, 275);
    editor.idle();
    EXPECT_EQ(plugin.programsAsked, std::vector<VstInt32>({-1}));
    window.script().release(370, 275);
    editor.idle();
    EXPECT_EQ(plugin.programsAsked, std::vector<VstInt32>({-1}));
    click(frame().getPasteButton()->getViewSize());
    EXPECT_EQ(plugin.programsAsked, std::vector<VstInt32>({-1, -2}));
    EXPECT_TRUE(hostCalls().empty());
}

TEST_F(FrameTest, AClickOnTheWindowReachesTheHostAsOneEdit) {
    open();
    editor.idle();
    // Unison at x 52, y 269 on the fixed strip; LFO1's sine on the page.
    click(CRect(52, 269, 88, 281));
    click(CRect(554, 38, 569, 50));
    const std::vector<HostCall> expected = {beginEdit(Param::Unison),
                                            automate(Param::Unison, 1.0f),
                                            endEdit(Param::Unison),
                                            beginEdit(Param::Lfo1Waveform),
                                            automate(Param::Lfo1Waveform, indexToNormalized(1, 64)),
                                            endEdit(Param::Lfo1Waveform)};
    EXPECT_EQ(hostCalls(), expected);
}

TEST_F(FrameTest, ClosingTheWindowTellsNobody) {
    open();
    editor.idle();
    click(frame().getControlTab()->getViewSize());
    hostCalls().clear();
    plugin.programsAsked.clear();
    editor.close();
    EXPECT_TRUE(hostCalls().empty());
    EXPECT_TRUE(plugin.programsAsked.empty());
    // Reopened, it starts again from the copies on the PARAM page.
    open();
    EXPECT_EQ(frame().getCurrentPage(), 0);
    editor.idle();
}

TEST_F(FrameTest, ClosingTheWindowMidGestureEndsItsEditAndSendsNothingMore) {
    struct Case {
        const char* name;
        CPoint press;
        std::vector<CPoint> drags;
        std::vector<HostCall> calls;          // to the host, the close included
        std::vector<VstInt32> programsAsked;  // COPY, PASTE and the file commands
    };
    // The cutoff knob (22 x 22 at 348, 99), reported on the press, then
    // dragged from the middle 10 px right and 10 px up: 0.1 higher; its edit
    // ends with the window.
    const Case cases[] = {
        {"knob drag",
         {359, 110},
         {{364, 105}, {369, 100}},
         {beginEdit(Param::FilterCutoff), automate(Param::FilterCutoff, 0.5f),
          automate(Param::FilterCutoff, 0.55f), automate(Param::FilterCutoff, 0.6f),
          endEdit(Param::FilterCutoff)},
         {}},
        {"PASTE held", {370, 296}, {}, {}, {-2}},
        {"file menu open", {690, 296}, {}, {}, {}},
        {"program popup open", {320, 284}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        editor.setParameter(Param::FilterCutoff, 0.5f);
        open();
        editor.idle();
        hostCalls().clear();
        plugin.programsAsked.clear();
        window.script().keepOpen().press(c.press.x, c.press.y);
        for (const CPoint& drag : c.drags) {
            window.script().drag(drag.x, drag.y);
        }
        editor.idle();
        editor.idle();
        ASSERT_TRUE(frame().isTrackingPress()) << c.name;
        // What the popup would have been answered, had it stayed open.
        window.script().chooseMenuEntry(4);
        editor.close();
        std::vector<HostCall> calls = hostCalls();
        for (HostCall& call : calls) {
            call.value = std::round(call.value * 1000.0f) / 1000.0f;
        }
        EXPECT_EQ(calls, c.calls) << c.name;
        EXPECT_EQ(plugin.programsAsked, c.programsAsked) << c.name;
        window.script().keepOpen(false);
        while (!window.script().isEmpty() || window.script().hasMenuAnswer()) {
            InputEvent rest;
            window.script().nextEvent(rest);
            window.script().nextMenuAnswer();
        }
    }
}

namespace {

// A group that owns one button and notes, when it is deleted, its turn and
// whether its view is still in the frame.
class ProbeGroup : public ParamControlGroup {
public:
    ProbeGroup(AEffGUIEditor* editor, int* turns, int* myTurn, bool* viewInFrame)
        : ParamControlGroup(editor, -1), turns(turns), myTurn(myTurn), viewInFrame(viewInFrame) {}
    ~ProbeGroup() override {
        *myTurn = ++*turns;
        *viewInFrame = owner && owner->isChild(view);
    }
    void open() override {
        view = new COnOffButton(CRect(0, 0, 4, 4), this, 7, nullptr);
        owner = getFrame();
        addToFrame(view);
    }
    void valueChanged(CDrawContext*, CControl*) override { ++heard; }

    static int heard;

private:
    int* turns;
    int* myTurn;
    bool* viewInFrame;
    COnOffButton* view = nullptr;
    CFrame* owner = nullptr;
};
int ProbeGroup::heard = 0;

}  // namespace

TEST_F(FrameTest, DeletingTheFrameDeletesFixedGroupsThenPagesThenViewsAndTellsNobody) {
    open();
    int turns = 0;
    int fixedTurn = 0;
    int pageTurn = 0;
    bool fixedViewInFrame = false;
    bool pageViewInFrame = false;
    frame().addGroup(new ProbeGroup(&editor, &turns, &fixedTurn, &fixedViewInFrame));
    frame().getMainPage()->addGroup(new ProbeGroup(&editor, &turns, &pageTurn, &pageViewInFrame));
    editor.idle();
    ProbeGroup::heard = 0;
    editor.close();
    EXPECT_EQ(fixedTurn, 1);
    EXPECT_EQ(pageTurn, 2);
    EXPECT_TRUE(fixedViewInFrame) << "the fixed groups go before the frame releases views";
    EXPECT_TRUE(pageViewInFrame);
    EXPECT_EQ(ProbeGroup::heard, 0);
}
