#pragma once

// The program-name field of the fixed strip: shows the current program's
// name and renames it when an edit ends.

#include "editor/ParamControlGroup.h"

class ProgramNameField : public ParamControlGroup {
public:
    explicit ProgramNameField(AEffGUIEditor* editor);

    void open() override;
    void close() override;
    void valueChanged(CDrawContext* context, CControl* control) override;

    // Shows name (the frame calls it when a program is loaded).
    void setName(const char* name);
};
