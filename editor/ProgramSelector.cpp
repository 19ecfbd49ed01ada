#include "editor/ProgramSelector.h"

ProgramSelector::ProgramSelector(AEffGUIEditor* editor, CBitmap** bitmaps)
    : ParamControlGroup(editor, -1), bitmaps(bitmaps) {}

void ProgramSelector::open() {}

void ProgramSelector::close() {}

void ProgramSelector::setValue(float programNumber) { value = programNumber; }

void ProgramSelector::valueChanged(CDrawContext*, CControl*) {}
