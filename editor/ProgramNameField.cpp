#include "editor/ProgramNameField.h"

ProgramNameField::ProgramNameField(AEffGUIEditor* editor) : ParamControlGroup(editor, -1) {}

void ProgramNameField::open() {}

void ProgramNameField::close() {}

void ProgramNameField::valueChanged(CDrawContext*, CControl*) {}

void ProgramNameField::setName(const char*) {}
