#pragma once

// The program selector of the fixed strip: bank buttons A to D, the program
// number with its popup of the bank's names (ProgramMenu), and two step
// switches. A choice is handed to the plug-in at once. The controls step
// from the program in force, which the plug-in may have changed since the
// selector last heard of it (a host or MIDI program change); the frame
// brings such a change here through setValue on the user-interface thread.

#include "editor/ParamControlGroup.h"

class CBitmap;
class PlusMinusSwitch;
class ProgramMenu;
class TabButton;

class ProgramSelector : public ParamControlGroup {
public:
    static constexpr int kBankCount = 4;
    static constexpr int kBankSize = 128;

    // Control tags: the bank buttons 0..3, then these.
    static constexpr long kProgramMenuTag = 4;
    static constexpr long kStepDownTag = 5;
    static constexpr long kStepUpTag = 6;

    // bitmaps: the editor's 24 skin bitmaps, resource id 128 at index 0.
    ProgramSelector(AEffGUIEditor* editor, CBitmap** bitmaps);

    void open() override;
    void close() override;
    // Takes a program number 0..511 (not a normalised value): the bank
    // buttons follow and the number is redrawn.
    void setValue(float programNumber) override;
    void valueChanged(CDrawContext* context, CControl* control) override;

    // What the selector shows: the bank 0..3 and the program 0..127 in it.
    int getBank() const { return bank; }
    int getProgramInBank() const { return program; }

    // For the program menu: the program the plug-in plays now (0..511) and
    // the name of any program number.
    int programInForce() const;
    void programName(int programNumber, char* text) const;

    bool isOpen() const { return programMenu != nullptr; }

private:
    void showSelection(int programNumber);

    CBitmap** bitmaps;
    TabButton* bankButtons[kBankCount] = {};
    ProgramMenu* programMenu = nullptr;
    PlusMinusSwitch* stepDownSwitch = nullptr;
    PlusMinusSwitch* stepUpSwitch = nullptr;
    int bank = 0;
    int program = 0;
};
