/*
 * Puts a menu button into the frame and turns the entry picked there into a plug-in command. open
 * creates the button, fills it from the entry table and adds it to the frame; the button reports
 * back to valueChanged, which looks the command up by entry position and passes it to setProgram.
 */
#include "editor/FileMenu.h"

#include <cmath>

#include "editor/FileMenuButton.h"
#include "editor/SkinBitmaps.h"
#include "platform/guikit/CFrame.h"
#include "platform/vst2/AudioEffectX.h"

namespace {

constexpr long kButtonBitmapId = 137;
const CRect kButtonRect(674, 290, 710, 302);

// The entries in order, with the plug-in command each runs (0: none).
struct Entry {
    const char* text;
    int command;
};
// Entry numbers are positions in this table, so the separator counts too: Save Program is entry 4.
constexpr Entry kEntries[] = {
    {"Load Program...", -3}, {"Load Bank...", -4}, {"Load Controller Map...", -5}, {"-", 0},
    {"Save Program...", -6}, {"Save Bank...", -7}, {"Save Controller Map...", -8},
};
constexpr int kEntryCount = static_cast<int>(sizeof kEntries / sizeof kEntries[0]);

}  // namespace

FileMenu::FileMenu(AEffGUIEditor* editor, CBitmap** bitmaps)
    : ParamControlGroup(editor, 0), bitmaps(bitmaps) {}

int FileMenu::commandOfEntry(int entry) {
    return entry >= 0 && entry < kEntryCount ? kEntries[entry].command : 0;
}

void FileMenu::open() {
    CFrame* frame = getFrame();
    if (!frame || button) {
        return;
    }
    button =
        new FileMenuButton(kButtonRect, this, tag, bitmaps[kButtonBitmapId - firstSkinBitmapId]);
    for (const Entry& entry : kEntries) {
        button->addEntry(entry.text);
    }
    frame->addView(button);
}

void FileMenu::close() {
    if (button) {
        if (CFrame* frame = getFrame()) {
            frame->removeView(button, true);
        }
        // Cleared even when there is no frame, because open makes a new button only while this is
        // null.
        button = nullptr;
    }
}

void FileMenu::valueChanged(CDrawContext*, CControl* control) {
    if (!control) {
        return;
    }
    const float chosen = control->getValue();
    // Converting NaN or infinity to int is undefined, so they count as no command; a value of -1
    // falls outside the table and gives 0 as well.
    const int command = std::isfinite(chosen) ? commandOfEntry(static_cast<int>(chosen)) : 0;
    if (command != 0) {
        getPlugin()->setProgram(command);
    }
}
