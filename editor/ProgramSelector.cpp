#include "editor/ProgramSelector.h"

#include <algorithm>
#include <cmath>

#include "editor/PlusMinusSwitch.h"
#include "editor/ProgramMenu.h"
#include "editor/SkinBitmaps.h"
#include "editor/TabButton.h"
#include "platform/guikit/CFrame.h"
#include "platform/vst2/AudioEffectX.h"

namespace {

constexpr long kBankBitmapId = 138;
constexpr long kDigitBitmapId = 133;
constexpr long kStepBitmapId = 135;
constexpr int kProgramCount = ProgramSelector::kBankCount * ProgramSelector::kBankSize;
constexpr int kBigStep = 10;

// Bank buttons A B over C D, each 12 x 12, from cell 12 * bank of their bitmap.
const CRect kBankButtonRects[ProgramSelector::kBankCount] = {
    {271, 277, 283, 289}, {283, 277, 295, 289}, {271, 289, 283, 301}, {283, 289, 295, 301}};
const CRect kProgramMenuRect(310, 278, 340, 291);
const CRect kStepDownRect(307, 294, 325, 303);
const CRect kStepUpRect(325, 294, 343, 303);

int clampProgramNumber(float number) {
    if (!(number > 0.0f)) {
        return 0;  // NaN and negatives
    }
    return number >= static_cast<float>(kProgramCount - 1) ? kProgramCount - 1
                                                           : static_cast<int>(number);
}

// The switches report -1 while their left half is held, +1 for the right
// half and 0 on release. The left switch holds the double then the single
// left arrow, the right one the single then the double right arrow.
int stepOf(long tag, int side) {
    if (tag == ProgramSelector::kStepDownTag) {
        return side < 0 ? -kBigStep : (side > 0 ? -1 : 0);
    }
    return side < 0 ? 1 : (side > 0 ? kBigStep : 0);
}

}  // namespace

ProgramSelector::ProgramSelector(AEffGUIEditor* editor, CBitmap** bitmaps)
    : ParamControlGroup(editor, -1), bitmaps(bitmaps) {}

int ProgramSelector::programInForce() const {
    return clampProgramNumber(static_cast<float>(getPlugin()->getProgram()));
}

void ProgramSelector::programName(int programNumber, char* text) const {
    text[0] = 0;
    if (!getPlugin()->getProgramNameIndexed(0, programNumber, text)) {
        text[0] = 0;
    }
}

void ProgramSelector::open() {
    CFrame* frame = getFrame();
    if (!frame || isOpen()) {
        return;
    }
    const int number = programInForce();
    bank = number / kBankSize;
    program = number % kBankSize;
    value = static_cast<float>(number);
    CBitmap* bankBitmap = bitmaps[kBankBitmapId - firstSkinBitmapId];
    for (int i = 0; i < kBankCount; ++i) {
        bankButtons[i] = new TabButton(kBankButtonRects[i], this, i, bankBitmap, 12 * i, 0);
        bankButtons[i]->setValue(i == bank ? 1.0f : 0.0f);
        frame->addView(bankButtons[i]);
    }
    programMenu = new ProgramMenu(kProgramMenuRect, bitmaps[kDigitBitmapId - firstSkinBitmapId],
                                  this, kProgramMenuTag);
    frame->addView(programMenu);
    CBitmap* stepBitmap = bitmaps[kStepBitmapId - firstSkinBitmapId];
    stepDownSwitch =
        new PlusMinusSwitch(kStepDownRect, this, kStepDownTag, stepBitmap, CPoint(0, 0));
    frame->addView(stepDownSwitch);
    stepUpSwitch = new PlusMinusSwitch(kStepUpRect, this, kStepUpTag, stepBitmap, CPoint(18, 0));
    frame->addView(stepUpSwitch);
}

void ProgramSelector::close() {
    CFrame* frame = getFrame();
    auto remove = [frame](auto*& view) {
        if (view && frame) {
            frame->removeView(view, true);
        }
        view = nullptr;
    };
    for (TabButton*& button : bankButtons) {
        remove(button);
    }
    remove(programMenu);
    remove(stepDownSwitch);
    remove(stepUpSwitch);
}

void ProgramSelector::setValue(float programNumber) {
    showSelection(clampProgramNumber(programNumber));
}

void ProgramSelector::showSelection(int programNumber) {
    const int newBank = programNumber / kBankSize;
    const int newProgram = programNumber % kBankSize;
    value = static_cast<float>(programNumber);
    const bool numberChanged = newBank != bank || newProgram != program;
    bank = newBank;
    program = newProgram;
    if (!isOpen()) {
        return;
    }
    // Every button, not only the old and the new one: the buttons may show
    // a bank that was left without the selector hearing of it.
    for (int i = 0; i < kBankCount; ++i) {
        bankButtons[i]->setValue(i == bank ? 1.0f : 0.0f);
    }
    if (numberChanged) {
        programMenu->setDirty(true);
    }
}

void ProgramSelector::valueChanged(CDrawContext*, CControl* control) {
    if (!control) {
        return;
    }
    const long controlTag = control->getTag();
    const float controlValue = control->getValue();
    const int v = std::isfinite(controlValue) ? static_cast<int>(controlValue) : 0;
    // The choice starts from the program in force.
    const int inForce = programInForce();
    const int oldBank = inForce / kBankSize;
    const int oldProgram = inForce % kBankSize;
    int newBank = oldBank;
    int newProgram = oldProgram;
    if (controlTag >= 0 && controlTag < kBankCount) {
        newBank = static_cast<int>(controlTag);
    } else if (controlTag == kProgramMenuTag) {
        const int chosen = ProgramMenu::programOfRow(v);
        if (chosen < 0) {
            return;  // a separator is no program
        }
        newProgram = chosen;
    } else if (controlTag == kStepDownTag || controlTag == kStepUpTag) {
        newProgram = std::clamp(oldProgram + stepOf(controlTag, v), 0, kBankSize - 1);
    } else {
        return;
    }
    const int chosenNumber = newBank * kBankSize + newProgram;
    // A click on a bank button toggled it; the buttons show the chosen bank
    // again, so a click on the bank already chosen leaves it on.
    showSelection(chosenNumber);
    if (newBank != oldBank || newProgram != oldProgram) {
        getPlugin()->setProgram(chosenNumber);
    }
}
