#include "editor/ProgramMenu.h"

#include "editor/ProgramSelector.h"
#include "editor/SkinColors.h"
#include "platform/guikit/CBitmap.h"
#include "platform/guikit/CDrawContext.h"
#include "platform/guikit/InputEvent.h"

namespace {

constexpr int kGroupSize = 10;      // programs between two separators
constexpr CCoord kDigitWidth = 10;  // digit d of the bitmap at y = 13 d
constexpr CCoord kDigitHeight = 13;
constexpr int kNameSize = 64;  // room for any program name the plug-in hands out

}  // namespace

ProgramMenu::ProgramMenu(const CRect& size, CBitmap* digits, ProgramSelector* selector, long tag)
    : COptionMenu(size, selector, tag, nullptr, nullptr, 0), selector(selector) {
    setBackground(digits);
    setNbItemsPerColumn(kRowsPerColumn);
    // The popup in the skin's colours.
    setFontColor(SkinFontColor);
    setBackColor(SkinBackColor);
    setFrameColor(SkinFrameColor);
}

ProgramMenu::~ProgramMenu() = default;

int ProgramMenu::rowOfProgram(int program) { return program + program / kGroupSize; }

int ProgramMenu::programOfRow(int row) {
    if (row < 0 || row >= kRowCount) {
        return -1;
    }
    const int group = row / (kGroupSize + 1);
    const int place = row % (kGroupSize + 1);
    return place == kGroupSize ? -1 : group * kGroupSize + place;
}

void ProgramMenu::draw(CDrawContext* context) {
    if (!background) {
        return;
    }
    const int number = selector->getProgramInBank() + 1;
    const int digits[3] = {number / 100 % 10, number / 10 % 10, number % 10};
    for (int i = 0; i < 3; ++i) {
        const CRect cell(size.left + kDigitWidth * i, size.top, size.left + kDigitWidth * (i + 1),
                         size.top + kDigitHeight);
        background->draw(context, cell, CPoint(0, kDigitHeight * digits[i]));
    }
    setDirty(false);
}

void ProgramMenu::mouse(CDrawContext* context, CPoint& where) {
    if (!context || !(context->getMouseButtons() & kLButton)) {
        return;
    }
    // The names and the check come from the program in force.
    const int inForce = selector->programInForce();
    const int bankStart = inForce / ProgramSelector::kBankSize * ProgramSelector::kBankSize;
    const int current = inForce % ProgramSelector::kBankSize;
    removeAllEntry();
    char name[kNameSize];
    for (int i = 0; i < ProgramSelector::kBankSize; ++i) {
        if (i > 0 && i % kGroupSize == 0) {
            addEntry("-");
        }
        selector->programName(bankStart + i, name);
        addEntry(name);
    }
    setCurrent(rowOfProgram(current));
    checkEntry(rowOfProgram(current), true);
    COptionMenu::mouse(context, where);
    removeAllEntry();
}
