// The program strip of the editor (program selector, program-name field and
// file menu) on an offscreen window with scripted input, driven through the
// real plug-in: a small kit editor stands in for the editor's frame and
// holds the three groups, as the frame does, and follows the program in
// force in its idle.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "editor/EditorFrame.h"
#include "editor/FileMenu.h"
#include "editor/ProgramMenu.h"
#include "editor/ProgramNameField.h"
#include "editor/ProgramSelector.h"
#include "editor/SkinBitmaps.h"
#include "editor/SkinColors.h"
#include "editor/SynthEditor.h"
#include "editor/TextDisplay.h"
#include "platform/guikit/AEffGUIEditor.h"
#include "platform/guikit/CBitmap.h"
#include "platform/guikit/CDrawContext.h"
#include "platform/guikit/CFrame.h"
#include "platform/guikit/CTextEdit.h"
#include "platform/guikit/MenuPopup.h"
#include "platform/guikit/OffscreenWindow.h"
#include "plugin/FactoryProgramTable.h"
#include "plugin/PresetFileDialogs.h"
#include "plugin/PresetFileWriters.h"
#include "tests/support/EditorRig.h"
#include "tests/support/PluginRig.h"
#include "tests/support/ScreenCompare.h"
#include "tests/support/StandInDialogs.h"
#include "tests/support/TempFolder.h"

// Xlib last: its macros (Status, None) would clash with the names above.
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include "tests/support/XEvents.h"
#include "tests/support/XvfbDisplayTest.h"

namespace {

// What the plug-in tells its editor, recorded; a program that reaches the
// editor raises a flag that the window takes up in its next idle (the
// frame's queue does the same).
class QueueingEditor : public plugin_rig::RecordingEditor {
public:
    // May run on the audio thread, so it touches no view. The record is stored before the flag is
    // raised, because idle reads lastProgram as soon as it sees the flag.
    void setProgramRecord(const ProgramRecord& program) override {
        RecordingEditor::setProgramRecord(program);
        programArrived.store(true);
    }
    // Atomic because the thread that changes the program raises it and the window's idle takes it
    // down. Tests clear it by hand to imitate a window that has not heard of a change.
    std::atomic<bool> programArrived{false};
};

// The plug-in, recording the names the editor hands to setProgramName.
class NameRecordingPlugin : public plugin_rig::InspectablePlugin {
public:
    // Records the name before the plug-in handles it, so a test can tell whether the field or the
    // plug-in shortened it.
    void setProgramName(const char* name) override {
        namesReceived.emplace_back(name);
        InspectablePlugin::setProgramName(name);
    }
    std::vector<std::string> namesReceived;
};

// A kit editor whose frame holds only the program strip.
class StripEditor : public AEffGUIEditor {
public:
    // The queue is held by reference and must outlive the editor. The fixtures see to that by
    // destroying the plug-in, which owns the editor, in TearDown while the queue is still a
    // member.
    StripEditor(AudioEffectX* plugin, QueueingEditor& queue)
        : AEffGUIEditor(plugin), plugin(plugin), queue(queue) {}
    // The call is qualified because virtual dispatch no longer reaches derived classes in a
    // destructor.
    ~StripEditor() override { StripEditor::close(); }

    // The bitmaps and the frame must exist before the groups: the groups are given the bitmap
    // array when they are made, and put their controls into the frame when they open.
    bool open(void* window) override {
        AEffGUIEditor::open(window);
        // Bitmap ids are consecutive, so the array index is the id minus the first id; skin()
        // undoes the same offset.
        for (int i = 0; i < skinBitmapCount; ++i) {
            bitmaps[i] = new CBitmap(firstSkinBitmapId + i);
        }
        frame = new CFrame(CRect(0, 0, 718, 310), window, this);
        frame->setBackground(bitmaps[0]);
        selector = std::make_unique<ProgramSelector>(this, bitmaps);
        nameField = std::make_unique<ProgramNameField>(this);
        fileMenu = std::make_unique<FileMenu>(this, bitmaps);
        selector->open();
        nameField->open();
        fileMenu->open();
        return true;
    }

    // Takes the window down in reverse: the groups close while the frame still exists, the base
    // class then closes, and the bitmaps go last because the groups were given them. Without a
    // frame it does nothing, so an editor that was never opened can be destroyed.
    void close() override {
        if (!frame) {
            return;
        }
        selector->close();
        nameField->close();
        fileMenu->close();
        AEffGUIEditor::close();
        selector.reset();
        nameField.reset();
        fileMenu.reset();
        for (CBitmap*& bitmap : bitmaps) {
            // Gives back the reference that came with new in open().
            bitmap->forget();
            bitmap = nullptr;
        }
    }

    // Brings the views up to date with the plug-in, then lets the base class handle input and
    // drawing. The exchange reads and clears the flag in one step, so a program arriving in
    // between is not lost. A change caused by input in this idle is taken up in the next one,
    // which is why some tests call idle twice.
    void idle() override {
        if (frame && queue.programArrived.exchange(false)) {
            selector->setValue(static_cast<float>(plugin->getProgram()));
            nameField->setName(queue.lastProgram.name);
        }
        ++idles;
        AEffGUIEditor::idle();
    }

    // Takes the bitmap id, not an index: here 133 is the digits, 137 the menu button and 138 the
    // bank buttons. Valid while the window is open.
    CBitmap* skin(long id) const { return bitmaps[id - firstSkinBitmapId]; }

    AudioEffectX* plugin;
    QueueingEditor& queue;
    CBitmap* bitmaps[skinBitmapCount] = {};
    std::unique_ptr<ProgramSelector> selector;
    std::unique_ptr<ProgramNameField> nameField;
    std::unique_ptr<FileMenu> fileMenu;
    // Lets a test see that idles still come through while a file dialog is open.
    int idles = 0;
};

// An offscreen window that lets a test look at the screen while a popup is
// open.
class PeekingWindow : public OffscreenWindow {
public:
    PeekingWindow() : OffscreenWindow(718, 310) {}
    // The hook runs before the base class answers the popup from the script, so it sees the screen
    // as it is while the popup is up.
    int runPopup(MenuPopup& popup, const CRect& anchor) override {
        if (onPopup) onPopup();
        return OffscreenWindow::runPopup(popup, anchor);
    }
    std::function<void()> onPopup;
};

// Where the strip's controls are.
constexpr CCoord kBankX[4] = {277, 289, 277, 289};
// Centres of the four 12-pixel buttons, indexed by bank: A and B in the upper row, C and D below.
// Subtracting 6 gives a button's corner.
constexpr CCoord kBankY[4] = {283, 283, 295, 295};
const CPoint kDoubleLeft(310, 298);
const CPoint kSingleLeft(321, 298);
const CPoint kSingleRight(329, 298);
const CPoint kDoubleRight(340, 298);
const CPoint kNumber(320, 284);
const CPoint kNameField(450, 299);
// Inside the button's rectangle, which runs from (674, 290) to (710, 302).
const CPoint kMenuButton(690, 296);

// The selector's bank buttons and number as the screen shows them.
bool showsSelectionOf(OffscreenWindow& window, CBitmap* banks, CBitmap* digitBitmap, int program) {
    // Programs run from 0 to 511, 128 to a bank. Program 305 is bank 2 (C), and 305 % 128 + 1
    // gives number 50, shown as 0, 5, 0.
    const int bank = program / 128;
    bool shown = true;
    for (int i = 0; i < 4; ++i) {
        // The bitmap has one column per bank and two rows, the lower one for the chosen bank. All
        // four buttons are compared, so a second lit button fails too.
        shown = shown && showsBitmap(window, banks, kBankX[i] - 6, kBankY[i] - 6, 12, 12, 12 * i,
                                     i == bank ? 12 : 0);
    }
    const int number = program % 128 + 1;
    const int digits[3] = {number / 100, number / 10 % 10, number % 10};
    for (int i = 0; i < 3; ++i) {
        // Digits are stacked 13 pixels apart in the bitmap, so the digit's value picks the row.
        // Leading zeros are drawn.
        shown =
            shown && showsBitmap(window, digitBitmap, 310 + 10 * i, 278, 10, 13, 0, 13 * digits[i]);
    }
    return shown;
}

// Plays the host for the real plug-in with a StripEditor attached. Input is queued in the window's
// script and takes effect when idle() runs; the tests then compare the plug-in, the controls and
// the pixels.
class ProgramStrip : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        buildOscillatorTables();
        installSkinBitmaps();
    }

    // The fake host is reset before the plug-in is made, and the queue and the dialog are attached
    // before the window opens, so nothing is missed from the first idle on.
    void SetUp() override {
        plugin_rig::FakeHost::reset();
        plugin = std::make_unique<NameRecordingPlugin>();
        plugin->setEditorInterface(&queue);
        plugin->setFileDialog(&dialog);
        editor = new StripEditor(plugin.get(), queue);
        plugin->setEditor(editor);
        dispatch(effEditOpen, window.handle());
        idle();
    }
    // The window closes while the plug-in is whole. The queue is then detached, and destroying the
    // plug-in destroys the editor it owns.
    void TearDown() override {
        dispatch(effEditClose);
        plugin->setEditorInterface(nullptr);
        plugin.reset();
    }

    // Calls through the effect's own function pointer as a host does. Here the pointer comes
    // before the value, the other way round from the dispatcher, so that calls with a pointer
    // alone stay short.
    VstIntPtr dispatch(VstInt32 opcode, void* ptr = nullptr, VstIntPtr value = 0) {
        AEffect* effect = plugin->getAeffect();
        return effect->dispatcher(effect, opcode, 0, value, ptr, 0.0f);
    }
    void idle() { dispatch(effEditIdle); }

    // Selects a program as the host does and lets the window follow.
    void start(int program) {
        dispatch(effSetProgram, nullptr, program);
        idle();
    }

    bool showsSelection(int program) {
        return showsSelectionOf(window, editor->skin(138), editor->skin(133), program);
    }

    std::string programName() {
        char name[64] = {};
        plugin->getProgramName(name);
        return name;
    }
    // Reads the text from the view itself rather than from the plug-in, so a field that was not
    // updated shows up. Gives an empty string if the frame holds no text field.
    std::string fieldText() {
        char text[CTextEdit::maxTextLength + 1] = {};
        for (long i = 0; i < editor->getFrame()->getNbViews(); ++i) {
            if (auto* field = dynamic_cast<CTextEdit*>(editor->getFrame()->getView(i))) {
                field->getText(text);
            }
        }
        return text;
    }

    // The window, queue and dialog are lent to the plug-in by address. They are members of the
    // fixture, so they are still alive when TearDown destroys it.
    PeekingWindow window;
    QueueingEditor queue;
    test_dialogs::LaterDialog dialog;
    std::unique_ptr<NameRecordingPlugin> plugin;
    StripEditor* editor = nullptr;  // owned by the plug-in
};

// ---------------------------------------------------------------- selector

TEST_F(ProgramStrip, SelectorActionsFromTheProgramInForce) {
    enum class Act { bank, doubleLeft, singleLeft, singleRight, doubleRight, row, cancel };
    struct Case {
        const char* name;
        int start;
        Act act;
        int argument;  // the bank or the popup row
        int selected;  // the program in force afterwards
    };
    // Double steps move by ten but stop at the ends of the bank: 132 - 10 would be 122 in bank A,
    // so it stops at 128, and 124 + 10 stops at 127. A bank button keeps the number: 11 in bank C
    // is 2 * 128 + 11 = 267. Popup row 139 in bank B is 128 + 127 = 255.
    const Case cases[] = {
        {"B-005 double left stops at B-001", 132, Act::doubleLeft, 0, 128},
        {"A-128 double right changes nothing", 127, Act::doubleRight, 0, 127},
        {"A-012 bank C keeps the number", 11, Act::bank, 2, 267},
        {"bank already chosen changes nothing", 11, Act::bank, 0, 11},
        {"D-128 to bank A", 511, Act::bank, 0, 127},
        {"A-001 single left changes nothing", 0, Act::singleLeft, 0, 0},
        {"A-001 double left changes nothing", 0, Act::doubleLeft, 0, 0},
        {"C-050 single left", 305, Act::singleLeft, 0, 304},
        {"A-010 single right", 9, Act::singleRight, 0, 10},
        {"A-125 double right stops at A-128", 124, Act::doubleRight, 0, 127},
        {"B-120 double right", 247, Act::doubleRight, 0, 255},
        {"D-128 single right changes nothing", 511, Act::singleRight, 0, 511},
        {"row 9 is program 10", 0, Act::row, 9, 9},
        {"row 10 is a separator", 0, Act::row, 10, 0},
        {"row 11 is program 11", 0, Act::row, 11, 10},
        {"row 139 is program 128", 130, Act::row, 139, 255},
        {"the current row changes nothing", 4, Act::row, 4, 4},
        {"a cancelled popup changes nothing", 4, Act::cancel, 0, 4},
    };
    for (const Case& c : cases) {
        start(c.start);
        // Counted after start(), so the record that start() itself causes is left out.
        const int records = queue.programRecords;
        ScriptedInput& script = window.script();
        switch (c.act) {
            case Act::bank:
                script.click(kBankX[c.argument], kBankY[c.argument]);
                break;
            case Act::doubleLeft:
                script.press(kDoubleLeft.x, kDoubleLeft.y).release();
                break;
            case Act::singleLeft:
                script.press(kSingleLeft.x, kSingleLeft.y).release();
                break;
            case Act::singleRight:
                script.press(kSingleRight.x, kSingleRight.y).release();
                break;
            case Act::doubleRight:
                script.press(kDoubleRight.x, kDoubleRight.y).release();
                break;
            case Act::row:
                // The answer is queued before the click, because the popup opens and is answered
                // while that click is being handled.
                script.chooseMenuEntry(c.argument).click(kNumber.x, kNumber.y);
                break;
            case Act::cancel:
                script.cancelMenu().click(kNumber.x, kNumber.y);
                break;
        }
        // The first idle runs the scripted input; the second takes up the program record it caused
        // and redraws.
        idle();
        idle();
        EXPECT_EQ(plugin->getProgram(), c.selected) << c.name;
        EXPECT_EQ(queue.programRecords, records + (c.selected != c.start ? 1 : 0))
            << c.name << ": setProgram exactly when the program changes";
        // The plug-in, the selector's own state and the screen are checked separately, since each
        // can lag behind the others.
        EXPECT_EQ(editor->selector->getBank() * 128 + editor->selector->getProgramInBank(),
                  c.selected)
            << c.name;
        EXPECT_TRUE(showsSelection(c.selected)) << c.name;
    }
}

TEST_F(ProgramStrip, RowsMapToProgramsAroundTheSeparators) {
    // Every eleventh row is a separator, so a row r that is not one holds program r - r / 11: row
    // 132 is 132 - 12 = 120. Separators and rows outside 0 to 139 give -1.
    const std::pair<int, int> rows[] = {{0, 0},     {9, 9},    {10, -1},  {11, 10},
                                        {20, 19},   {21, -1},  {131, -1}, {132, 120},
                                        {139, 127}, {140, -1}, {-1, -1}};
    for (const auto& [row, program] : rows) {
        EXPECT_EQ(ProgramMenu::programOfRow(row), program) << row;
        // The way back exists for program rows only; -1 is not a program.
        if (program >= 0) {
            EXPECT_EQ(ProgramMenu::rowOfProgram(program), row);
        }
    }
}

TEST_F(ProgramStrip, ThePopupListsTheBankWithSeparatorsAndChecksTheProgramInForce) {
    start(5);
    window.script().cancelMenu().click(kNumber.x, kNumber.y);
    idle();
    const OffscreenWindow::PopupRecord& popup = window.getLastPopup();
    // 128 programs plus 12 separators, one after each full ten; the last group has eight programs
    // and none after it.
    ASSERT_EQ(popup.entries.size(), 140u);
    EXPECT_EQ(popup.rowsPerColumn, 33);
    // A column of 33 rows holds three groups of ten with their separators. Four columns take 132
    // rows, and the remaining eight need a fifth.
    EXPECT_EQ(popup.columns, 5);
    std::vector<int> separators;
    int checked = -1;
    for (int row = 0; row < 140; ++row) {
        if (popup.entries[row].separator) separators.push_back(row);
        // A second checked row turns the result into 1000, so the comparison with 5 also proves
        // that just one row is checked.
        if (popup.entries[row].checked) checked = checked < 0 ? row : 1000;
    }
    EXPECT_EQ(separators, (std::vector<int>{10, 21, 32, 43, 54, 65, 76, 87, 98, 109, 120, 131}));
    EXPECT_EQ(checked, 5);
    EXPECT_EQ(popup.highlight, 5);
    EXPECT_EQ(popup.entries[0].text, "Lavender Myst");
    EXPECT_EQ(popup.entries[11].text, "Saw Unison Lead");
    EXPECT_EQ(popup.entries[139].text, "InitProg");

    // Bank C lists programs 256..383; the menu keeps no entries afterwards.
    plugin->setProgramName("Edited");
    start(300);
    window.script().cancelMenu().click(kNumber.x, kNumber.y);
    idle();
    // Still 140 and not 280: the list is built afresh for each popup.
    EXPECT_EQ(window.getLastPopup().entries.size(), 140u);
    EXPECT_EQ(window.getLastPopup().entries[0].text, "InitProg");
    // Program 300 is number 44 of bank C counted from zero, which lands on row 48 behind four
    // separators.
    EXPECT_TRUE(window.getLastPopup().entries[ProgramMenu::rowOfProgram(44)].checked);
    EXPECT_EQ(window.getPopupCount(), 2);
}

TEST_F(ProgramStrip, TheNumberShowsOneToOneHundredTwentyEight) {
    // Picked for the digit changes: 9 shows 010, 99 shows 100, 127 shows 128, and 128 starts again
    // at 001 in bank B. 383 and 511 are the last of banks C and D.
    for (int program : {0, 9, 99, 127, 128, 383, 511}) {
        start(program);
        EXPECT_TRUE(showsSelection(program)) << program;
    }
}

TEST_F(ProgramStrip, HostAndMidiProgramChangesMoveTheSelectorByTheNextIdle) {
    start(0);
    // The host selects a program: the window follows in its next idle.
    dispatch(effSetProgram, nullptr, 300);
    EXPECT_EQ(editor->selector->getBank(), 0) << "no view is touched before the idle";
    idle();
    EXPECT_EQ(editor->selector->getBank(), 2);
    EXPECT_TRUE(showsSelection(300));

    // A MIDI program change on the audio thread: program 5 of bank C.
    plugin_rig::MidiList midi;
    // There is no bank select in the list, so the change stays in the bank in force: 256 + 5 =
    // 261.
    midi.programChange(0, 5);
    // The events are handed over and a block is rendered on a second thread, as in a host. Joining
    // it first makes the reads below free of races.
    std::thread audio([&] {
        plugin->processEvents(midi.list());
        plugin_rig::StereoBuffer buffer(64);
        plugin->processReplacing(nullptr, buffer.outputs(), 64);
    });
    audio.join();
    // The plug-in already has the program before any idle; the idle after this moves the window
    // alone.
    EXPECT_EQ(plugin->getProgram(), 261);
    idle();
    EXPECT_TRUE(showsSelection(261));
}

TEST_F(ProgramStrip, ControlsStepFromTheProgramInForceBeforeTheWindowHeardOfIt) {
    start(10);
    // The program changes but the window has not had its idle yet.
    plugin->setProgram(300);
    // Without this the idle would update the selector before the click is handled, and the test
    // would no longer start from a stale view. Stepping from the view's 10 would give 11 and not
    // 301.
    queue.programArrived.store(false);
    window.script().press(kSingleRight.x, kSingleRight.y).release();
    idle();
    EXPECT_EQ(plugin->getProgram(), 301);
    EXPECT_TRUE(showsSelection(301));

    plugin->setProgram(140);
    queue.programArrived.store(false);
    window.script().cancelMenu().click(kNumber.x, kNumber.y);
    idle();
    // Program 140 is number 12 of bank B counted from zero. The popup must check that one,
    // although the view still stands at 300 or later from the step before.
    EXPECT_TRUE(window.getLastPopup().entries[ProgramMenu::rowOfProgram(12)].checked);

    // A bank click from a stale view: the buttons show the bank chosen.
    plugin->setProgram(400);
    queue.programArrived.store(false);
    window.script().click(kBankX[1], kBankY[1]);
    idle();
    // 400 is number 16 of bank D counted from zero. That number is kept in bank B, not the 12 the
    // view last heard of.
    EXPECT_EQ(plugin->getProgram(), 128 + 16);
    EXPECT_TRUE(showsSelection(144));
}

// ---------------------------------------------------------------- name field

TEST_F(ProgramStrip, TheNameFieldKeepsAtMostTwentyFourTypedCharacters) {
    const std::string forty = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
    struct Case {
        const char* name;
        std::string typed;
        bool clearFirst;
        std::string kept;
    };
    const Case cases[] = {
        {"nothing typed keeps the name", "", false, "Lavender Myst"},
        {"cleared gives an empty name", "", true, ""},
        {"24 characters", forty.substr(0, 24), false, forty.substr(0, 24)},
        {"26 characters are cut to 24", forty.substr(0, 26), false, forty.substr(0, 24)},
        {"40 characters are cut to 24", forty, false, forty.substr(0, 24)},
    };
    for (const Case& c : cases) {
        // Selecting program 0 again restores its factory name, so a name from the previous case
        // does not carry over.
        start(0);
        EXPECT_EQ(fieldText(), "Lavender Myst") << c.name;
        window.script().click(kNameField.x, kNameField.y);
        // One Backspace is enough to empty the field, and typed text replaces the old name instead
        // of being added to it.
        if (c.clearFirst) window.script().virtualKey(VKEY_BACK);
        window.script().typeText(c.typed.c_str()).virtualKey(VKEY_RETURN);
        // The script has been queued but not run, so clearing here leaves just the names this one
        // edit sends.
        plugin->namesReceived.clear();
        idle();
        // Return hands over the name exactly once, even when nothing was typed.
        ASSERT_EQ(plugin->namesReceived.size(), 1u) << c.name;
        EXPECT_EQ(plugin->namesReceived[0], c.kept)
            << c.name << ": cut before it reaches the plug-in";
        EXPECT_EQ(programName(), c.kept) << c.name;
        EXPECT_EQ(fieldText(), c.kept) << c.name << ": the field shows the name kept";
    }
}

TEST_F(ProgramStrip, TheNameFieldFollowsAProgramThatArrives) {
    start(0);
    dispatch(effSetProgram, nullptr, 10);
    idle();
    EXPECT_EQ(fieldText(), "Saw Unison Lead");
    // Reopening reads the name from the plug-in.
    plugin->setProgramName("Renamed Lead");
    // Closed and reopened with no idle after the rename, so the new name has to come from what the
    // field reads when it opens.
    dispatch(effEditClose);
    dispatch(effEditOpen, window.handle());
    idle();
    EXPECT_EQ(fieldText(), "Renamed Lead");
}

// ---------------------------------------------------------------- file menu

TEST_F(ProgramStrip, EachFileMenuEntryRunsItsCommandOnceAndCancelNone) {
    // The dialog answers at once with "cancelled". It is over before the next command, which would
    // otherwise be refused because a dialog is open.
    dialog.answered = true;
    dialog.outcome = FileDialogResult::Outcome::cancelled;
    int pressedWhileOpen = 0;
    window.onPopup = [&] {
        // The button's pressed picture is the lower row of its bitmap, at offset 12; the released
        // one, compared at the end, is at 0.
        pressedWhileOpen += showsBitmap(window, editor->skin(137), 674, 290, 36, 12, 90, 12);
    };
    const char* titles[] = {"Load Program", "Load Bank", "Load Controller Map", nullptr,
                            "Save Program", "Save Bank", "Save Controller Map"};
    for (int entry = 0; entry < 7; ++entry) {
        // The dialog's request list is never cleared in this loop, so each entry is judged by how
        // much it grew.
        const std::size_t asked = dialog.requests.size();
        window.script().chooseMenuEntry(entry).click(kMenuButton.x, kMenuButton.y);
        idle();
        if (titles[entry] == nullptr) {
            EXPECT_EQ(dialog.requests.size(), asked) << "the separator runs nothing";
            continue;
        }
        ASSERT_EQ(dialog.requests.size(), asked + 1) << entry;
        EXPECT_EQ(dialog.requests.back().title, titles[entry]);
        EXPECT_EQ(dialog.requests.back().ownerWindow,
                  reinterpret_cast<std::uintptr_t>(window.handle()));
    }
    const OffscreenWindow::PopupRecord& popup = window.getLastPopup();
    ASSERT_EQ(popup.entries.size(), 7u);
    EXPECT_EQ(popup.entries[2].text, "Load Controller Map...");
    EXPECT_TRUE(popup.entries[3].separator);
    EXPECT_EQ(popup.entries[6].text, "Save Controller Map...");
    EXPECT_EQ(popup.anchor, CRect(674, 290, 710, 302));

    const std::size_t asked = dialog.requests.size();
    window.script().cancelMenu().click(kMenuButton.x, kMenuButton.y);
    idle();
    EXPECT_EQ(dialog.requests.size(), asked);
    // Pressed while its popup was open, released again afterwards.
    EXPECT_EQ(pressedWhileOpen, 8);
    EXPECT_TRUE(showsBitmap(window, editor->skin(137), 674, 290, 36, 12, 90, 0));
}

TEST_F(ProgramStrip, TheWindowGoesOnWhileADialogIsOpenAndClosingItEndsTheDialog) {
    window.script().chooseMenuEntry(0).click(kMenuButton.x, kMenuButton.y);
    idle();
    // Nothing has answered the dialog, so it stays open across the idles below.
    ASSERT_TRUE(plugin->isFileDialogOpen());
    const int idles = editor->idles;
    // The window keeps taking input and drawing.
    window.script().click(kBankX[3], kBankY[3]);
    idle();
    idle();
    // Exactly two more idles: the open dialog neither blocks them nor runs extra ones of its own.
    EXPECT_EQ(editor->idles, idles + 2);
    EXPECT_EQ(plugin->getProgram(), 384);
    EXPECT_TRUE(showsSelection(384));
    // A second command is refused.
    window.script().chooseMenuEntry(5).click(kMenuButton.x, kMenuButton.y);
    idle();
    // The refused command never reaches the dialog; the user is told on the status lines instead.
    EXPECT_EQ(dialog.requests.size(), 1u);
    EXPECT_EQ(queue.lastStatus().first, kDialogOpenText);
    EXPECT_EQ(queue.lastStatus().second, kAnswerDialogText);

    dispatch(effEditClose);
    // Closing the window has to end the dialog as well, since its owner window goes away.
    EXPECT_EQ(dialog.closedUnanswered, 1);
    EXPECT_FALSE(plugin->isFileDialogOpen());
    dispatch(effEditOpen, window.handle());
    idle();
    EXPECT_TRUE(showsSelection(384)) << "the selector reads the program when it opens";
}

}  // namespace

// ---------------------------------------------------------------- in the editor window

// The plug-in with the editor window object attached as the library entry
// attaches it, on an offscreen window.
class ProgramStripInTheEditor : public ::testing::Test {
protected:
    static void SetUpTestSuite() { buildOscillatorTables(); }

    // SynthEditor is both the editor and the receiver of the plug-in's notices, so no recording
    // queue sits in between. The opening is asserted because every test needs the window.
    void SetUp() override {
        plugin_rig::FakeHost::reset();
        plugin = std::make_unique<plugin_rig::InspectablePlugin>();
        editor = new SynthEditor(plugin.get());
        plugin->setEditor(editor);
        plugin->setEditorInterface(editor);
        plugin->setFileDialog(&dialog);
        ASSERT_EQ(dispatch(effEditOpen, window.handle()), 1);
        idle();
    }
    void TearDown() override {
        dispatch(effEditClose);
        plugin.reset();
    }

    // As in the strip fixture: the pointer comes before the value here, and the other way round in
    // the dispatcher.
    VstIntPtr dispatch(VstInt32 opcode, void* ptr = nullptr, VstIntPtr value = 0) {
        AEffect* effect = plugin->getAeffect();
        return effect->dispatcher(effect, opcode, 0, value, ptr, 0.0f);
    }
    void idle() { dispatch(effEditIdle); }
    bool showsSelection(int program) {
        return showsSelectionOf(window, skin(138), skin(133), program);
    }
    std::string text(CTextEdit* view) {
        char buffer[CTextEdit::maxTextLength + 1] = {};
        view->getText(buffer);
        return buffer;
    }
    // The frame holds other text views, such as the status lines, so the field is found by its
    // rectangle and not by its type. Gives null if no view has that rectangle.
    CTextEdit* nameField() {
        for (long i = 0; i < editor->getEditorFrame()->getNbViews(); ++i) {
            CView* view = editor->getEditorFrame()->getView(i);
            if (view->getViewSize() == ProgramNameField::kFieldRect) {
                return static_cast<CTextEdit*>(view);
            }
        }
        return nullptr;
    }
    std::string shownName() {
        CTextEdit* field = nameField();
        return field ? text(field) : "(no name field)";
    }
    // Whether the window shows what the name field draws for its text.
    bool drawsTheNameField() {
        CTextEdit* field = nameField();
        if (!field) {
            return false;
        }
        // As large as the whole frame, because the field draws at its frame coordinates.
        cairo_surface_t* image =
            cairo_image_surface_create(CAIRO_FORMAT_RGB24, EditorFrame::width, EditorFrame::height);
        {
            // The inner block ends the drawing context before the image is read back.
            CDrawContext context(image);
            field->draw(&context);
        }
        auto* drawn = new CBitmap(image);
        // Drops this function's own reference. The bitmap goes on using the surface until forget()
        // below.
        cairo_surface_destroy(image);
        const CRect& rect = ProgramNameField::kFieldRect;
        // Just the field's rectangle is compared; the rest of the image was never drawn.
        const bool shown = showsBitmap(window, drawn, rect.left, rect.top, rect.width(),
                                       rect.height(), rect.left, rect.top);
        drawn->forget();
        return shown;
    }
    // Asks through the host's opcode, so it sees the name a host would see.
    std::string programName() {
        char name[kVstMaxProgNameLen + 1] = {};
        dispatch(effGetProgramName, name);
        return name;
    }
    void reopen() {
        dispatch(effEditClose);
        dispatch(effEditOpen, window.handle());
        idle();
    }
    std::string statusLine(int line) { return text(editor->getEditorFrame()->getTextLine(line)); }

    editor_rig::SkinSet skin;
    OffscreenWindow window{718, 310};
    test_dialogs::LaterDialog dialog;
    std::unique_ptr<plugin_rig::InspectablePlugin> plugin;
    SynthEditor* editor = nullptr;  // owned by the plug-in
};

TEST_F(ProgramStripInTheEditor, HostAndMidiProgramChangesMoveTheSelectorInTheOpenWindow) {
    EXPECT_TRUE(showsSelection(0));
    EXPECT_EQ(shownName(), "Lavender Myst");

    dispatch(effSetProgram, nullptr, 10);
    idle();
    EXPECT_TRUE(showsSelection(10));
    EXPECT_EQ(shownName(), "Saw Unison Lead");
    // The status line counts from one within the bank: program 10 is A-11.
    EXPECT_EQ(statusLine(0), "Program A-11");

    // Bank select and program change on the audio thread: program 5 of bank C.
    plugin_rig::MidiList midi;
    // Controller 0 is the MIDI bank select. It comes before the program change, which applies it:
    // 2 * 128 + 5 = 261.
    midi.controller(0, 0, 2).programChange(1, 5);
    std::thread audio([&] {
        plugin->processEvents(midi.list());
        plugin_rig::StereoBuffer buffer(64);
        plugin->processReplacing(nullptr, buffer.outputs(), 64);
    });
    audio.join();
    ASSERT_EQ(plugin->getProgram(), 261);
    idle();
    EXPECT_TRUE(showsSelection(261));
    EXPECT_EQ(shownName(), "InitProg");

    // The step switches go on from there.
    window.script().press(kDoubleRight.x, kDoubleRight.y).release();
    idle();
    // Ten on from 261, so the step starts from the program MIDI chose and not from the last one
    // the host chose.
    EXPECT_EQ(plugin->getProgram(), 271);
    // The program record from that step is taken up here, and with it the status line: 271 - 256 +
    // 1 = 16.
    idle();
    EXPECT_TRUE(showsSelection(271));
    EXPECT_EQ(statusLine(0), "Program C-16");
}

TEST_F(ProgramStripInTheEditor, TheNameFieldShowsEveryRenameByTheNextIdleAndAfterReopening) {
    enum class Rename { typed, byHost, byHostOnAnotherThread, byHostWhileClosed };
    struct Case {
        const char* name;
        Rename how;
        const char* newName;
    };
    const Case cases[] = {
        {"typed in the field", Rename::typed, "Dusk"},
        {"the host, window open", Rename::byHost, "Dusk Strings"},
        {"the host on another thread", Rename::byHostOnAnotherThread, "Dusk Bells"},
        {"the host, window closed", Rename::byHostWhileClosed, "Dusk Choir"},
    };
    for (const Case& c : cases) {
        // A program change copies the factory record, name and all.
        dispatch(effSetProgram, nullptr, 0);
        idle();
        EXPECT_EQ(shownName(), "Lavender Myst") << c.name;

        void* name = const_cast<char*>(c.newName);
        switch (c.how) {
            case Rename::typed:
                window.script().click(kNameField.x, kNameField.y);
                window.script().typeText(c.newName).virtualKey(VKEY_RETURN);
                break;
            case Rename::byHost:
                dispatch(effSetProgramName, name);
                break;
            case Rename::byHostOnAnotherThread:
                // Joined at once, so the order is certain while the rename still comes from a
                // thread other than the window's.
                std::thread([&] { dispatch(effSetProgramName, name); }).join();
                break;
            case Rename::byHostWhileClosed:
                // The window is gone when the name changes, so no notice can reach a field; the
                // new one must read the name on opening.
                dispatch(effEditClose);
                dispatch(effSetProgramName, name);
                dispatch(effEditOpen, window.handle());
                break;
        }
        idle();
        EXPECT_EQ(programName(), c.newName) << c.name;
        EXPECT_EQ(shownName(), c.newName) << c.name << ": by the next idle";
        // The text and the pixels are checked apart, because a view can hold the right name
        // without having been redrawn.
        EXPECT_TRUE(drawsTheNameField()) << c.name;

        reopen();
        EXPECT_EQ(shownName(), c.newName) << c.name << ": after reopening";
        EXPECT_TRUE(drawsTheNameField()) << c.name;
    }
}

TEST_F(ProgramStripInTheEditor, EveryNameOfTwentyFourLettersShowsWholeInTheNameField) {
    // W and M are among the widest letters, so names made of 24 of them are the hardest to fit.
    const std::string wide(24, 'W');
    const char* names[] = {wide.c_str(), "MMMMMMMMMMMMMMMMMMMMMMMM", "WMWMWMWMWMWMWMWMWMWMWMWM",
                           "Warm Analogue Brass Wall", "Lavender Myst"};
    // Inside the frame line. The text is clipped to the text area; a name
    // cut there inks its last column, a whole one ends before it.
    const CRect& field = ProgramNameField::kFieldRect;
    const CCoord areaLeft = field.left + CParamDisplay::textInset;
    const CCoord areaRight = field.right - CParamDisplay::textInset;
    for (const char* name : names) {
        dispatch(effSetProgramName, const_cast<char*>(name));
        idle();
        ASSERT_EQ(shownName(), name);
        std::vector<CCoord> inked;
        // Collects each column with at least one pixel that is not background, leaving out the
        // one-pixel frame line. Columns are visited from left to right, so front() and back() are
        // the outermost ink.
        for (CCoord x = field.left + 1; x < field.right - 1; ++x) {
            for (CCoord y = field.top + 1; y < field.bottom - 1; ++y) {
                if (!(window.pixel(x, y) == SkinBackColor)) {
                    inked.push_back(x);
                    break;
                }
            }
        }
        // Asserted because front() and back() must not be called on an empty vector.
        ASSERT_FALSE(inked.empty()) << name;
        EXPECT_GE(inked.front(), areaLeft) << name;
        // The last column of the text area is areaRight - 1. A letter cut by the clip would reach
        // it, so a whole name must end at least one column earlier.
        EXPECT_LE(inked.back(), areaRight - 2) << name << ": its last letter is whole";
    }
}

TEST_F(ProgramStripInTheEditor, ALoadFromTheMenuFinishesInALaterIdleOnTheStatusLines) {
    TempFolder folder("quorvel-strip");
    // A factory record under a new name, so the name alone shows whether the file was loaded.
    ProgramRecord saved = FactoryProgramTable::program(41);
    std::strcpy(saved.name, "Menu Loaded");
    dialog.path = folder.file("menu.prog");
    ASSERT_TRUE(writeProgramFile(dialog.path.c_str(), saved));

    window.script().chooseMenuEntry(0).click(kMenuButton.x, kMenuButton.y);
    idle();
    ASSERT_TRUE(plugin->isFileDialogOpen());
    EXPECT_EQ(dialog.requests[0].ownerWindow, reinterpret_cast<std::uintptr_t>(window.handle()));
    // Idles without an answer must change nothing; the old name is still shown.
    for (int i = 0; i < 3; ++i) idle();
    EXPECT_EQ(shownName(), "Lavender Myst");

    window.script().chooseMenuEntry(4).click(kMenuButton.x, kMenuButton.y);
    idle();
    idle();  // the refusal reaches the lines through the editor's store
    EXPECT_EQ(statusLine(0), kDialogOpenText);
    EXPECT_EQ(statusLine(1), kAnswerDialogText);

    // The answer is seen in the next idle, which loads the file into the program in force, A-1,
    // and replaces both refusal lines.
    dialog.answered = true;
    idle();
    EXPECT_FALSE(plugin->isFileDialogOpen());
    EXPECT_EQ(shownName(), "Menu Loaded");
    EXPECT_EQ(statusLine(0), "Program loaded: A-1");
    EXPECT_EQ(statusLine(1), "");
    // Still one request: the refused save never opened a dialog.
    EXPECT_EQ(dialog.requests.size(), 1u);
}

// ---------------------------------------------------------------- under Xvfb

namespace {

// How many popups are shown on the display.
int shownPopups(Display* display) {
    int shown = 0;
    visitShownPopups(display, [&](Window) {
        ++shown;
        // True asks the visitor to go on, so all shown popups are counted and not just the first.
        return true;
    });
    return shown;
}

// A dialog that looks at the screen when it is opened.
class ScreenCheckingDialog : public test_dialogs::LaterDialog {
public:
    std::unique_ptr<FileDialogSession> openToLoad(const FileDialogRequest& request) override {
        // Counted before the base class opens the session. Without a display the result is -1,
        // which differs from "no popup was shown".
        popupsWhenOpened = display ? shownPopups(display) : -1;
        return LaterDialog::openToLoad(request);
    }
    Display* display = nullptr;
    int popupsWhenOpened = -1;
};

// The same strip in a real X11 window on a virtual display, with a plain parent window in the part
// of the host's. Events now travel through the server, so results are waited for instead of
// expected after a fixed number of idles.
class ProgramStripOnX11 : public XvfbDisplayTest {
protected:
    static void SetUpTestSuite() {
        buildOscillatorTables();
        installSkinBitmaps();
    }

    void SetUp() override {
        XvfbDisplayTest::SetUp();
        // Leaves the plug-in null when the display is not available; TearDown tests for that.
        if (notReady()) return;
        parent = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 718, 310, 0, 0, 0);
        // Selected before the window is mapped, since otherwise the MapNotify the loop below waits
        // for would not be delivered.
        XSelectInput(display, parent, StructureNotifyMask);
        XMapWindow(display, parent);
        // Blocks until the window is mapped. The comma drops the result of XNextEvent, so the
        // event type alone decides.
        for (XEvent event; XNextEvent(display, &event), event.type != MapNotify;) {}
        XSync(display, False);

        plugin_rig::FakeHost::reset();
        plugin = std::make_unique<plugin_rig::InspectablePlugin>();
        plugin->setEditorInterface(&queue);
        dialog.display = display;
        plugin->setFileDialog(&dialog);
        editor = new StripEditor(plugin.get(), queue);
        plugin->setEditor(editor);
        // X11 window ids are integers, so the id is carried inside the pointer argument.
        dispatch(effEditOpen, reinterpret_cast<void*>(static_cast<std::uintptr_t>(parent)));
        // The editor's own window inside the parent. Clicks and keys are sent to it, while dialogs
        // name the parent as their owner.
        child = static_cast<Window>(
            reinterpret_cast<std::uintptr_t>(editor->getFrame()->getOuterWindow()));
        // Waits until the window can be seen, so that the first click of a test has a mapped
        // window to go to.
        idleUntil([&] {
            XWindowAttributes attributes;
            return XGetWindowAttributes(display, child, &attributes) &&
                   attributes.map_state == IsViewable;
        });
    }
    void TearDown() override {
        if (plugin) {
            dispatch(effEditClose);
            plugin->setEditorInterface(nullptr);
            plugin.reset();
        }
        XvfbDisplayTest::TearDown();
    }

    VstIntPtr dispatch(VstInt32 opcode, void* ptr = nullptr, VstIntPtr value = 0) {
        AEffect* effect = plugin->getAeffect();
        return effect->dispatcher(effect, opcode, 0, value, ptr, 0.0f);
    }
    // The host's idle, every 10 ms, until done() or the attempts run out.
    template <typename Done>
    void idleUntil(Done done, int attempts = 500) {
        stepUntil([this] { dispatch(effEditIdle); }, done, attempts);
    }
    // The leading :: is needed because this member hides the free function of the same name.
    void click(const CPoint& where) { ::click(display, child, where.x, where.y); }
    std::string hostProgramName() {
        char name[kVstMaxProgNameLen + 1] = {};
        dispatch(effGetProgramName, name);
        return name;
    }

    Window parent = 0;
    Window child = 0;
    QueueingEditor queue;
    ScreenCheckingDialog dialog;
    std::unique_ptr<plugin_rig::InspectablePlugin> plugin;
    StripEditor* editor = nullptr;
};

}  // namespace

TEST_F(ProgramStripOnX11, ARealClickOnBankBAndTypedNameReachTheHost) {
    click({kBankX[1], kBankY[1]});
    // The click arrives through the server in some later idle. Bank B keeps number 0, so the
    // target is 128.
    idleUntil([&] { return plugin->getProgram() == 128; });
    EXPECT_EQ(dispatch(effGetProgram), 128);

    click(kNameField);
    sendKey(display, child, XK_n);
    sendKey(display, child, XK_i);
    sendKey(display, child, XK_g);
    sendKey(display, child, XK_h);
    sendKey(display, child, XK_t);
    sendKey(display, child, XK_space);
    sendKey(display, child, XK_p);
    sendKey(display, child, XK_a);
    sendKey(display, child, XK_d);
    sendKey(display, child, XK_Return);
    // Sends the key events still waiting in Xlib's output buffer; the idles do not promise to do
    // that for this connection.
    XFlush(display);
    idleUntil([&] { return hostProgramName() == "night pad"; });
    EXPECT_EQ(hostProgramName(), "night pad");

    // The popup: the next program down from the one checked.
    {
        // Set up before the click so that its keys are ready when the popup appears. One step down
        // from the checked program 128 and Return choose 129.
        PopupUser user(server.displayName(), {XK_Down, XK_Return});
        click(kNumber);
        // Twice the usual number of attempts, since the popup has to open, take its keys and close
        // first.
        idleUntil([&] { return plugin->getProgram() == 129; }, 1000);
    }
    EXPECT_EQ(dispatch(effGetProgram), 129);
}

TEST_F(ProgramStripOnX11, TheMenuPopupIsGoneBeforeTheDialogOpens) {
    {
        // From a menu with nothing checked, Down goes to the first entry, "Load Program", and
        // Return takes it.
        PopupUser user(server.displayName(), {XK_Down, XK_Return});
        click(kMenuButton);
        idleUntil([&] { return !dialog.requests.empty(); }, 1000);
    }
    ASSERT_EQ(dialog.requests.size(), 1u);
    EXPECT_EQ(dialog.requests[0].title, "Load Program");
    // The owner is the host's window, not the editor's child window inside it.
    EXPECT_EQ(dialog.requests[0].ownerWindow, parent);
    // Zero also rules out -1, so the screen really was looked at when the dialog opened.
    EXPECT_EQ(dialog.popupsWhenOpened, 0);
    // The window goes on while the dialog is open.
    click({kBankX[2], kBankY[2]});
    // Bank C with number 0 is program 256. That the click is handled at all shows the dialog does
    // not hold up the window.
    idleUntil([&] { return plugin->getProgram() == 256; });
    EXPECT_EQ(plugin->getProgram(), 256);
    EXPECT_TRUE(plugin->isFileDialogOpen());
}
