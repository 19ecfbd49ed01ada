#pragma once

// The program selector of the fixed strip: bank buttons A to D, the program
// number with its popup of the bank's names, and two step switches.

#include "editor/ParamControlGroup.h"

class CBitmap;

class ProgramSelector : public ParamControlGroup {
public:
    // bitmaps: the editor's 24 skin bitmaps, resource id 128 at index 0.
    ProgramSelector(AEffGUIEditor* editor, CBitmap** bitmaps);

    void open() override;
    void close() override;
    // Takes a program number 0..511 (not a normalised value).
    void setValue(float programNumber) override;
    void valueChanged(CDrawContext* context, CControl* control) override;

private:
    CBitmap** bitmaps;
};
