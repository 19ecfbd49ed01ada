#pragma once

// A reserved parameter: kept in programs, shown by nothing. Its value is
// stored and nothing else happens.

#include "editor/ParamControlGroup.h"

class PlaceholderGroup : public ParamControlGroup {
public:
    explicit PlaceholderGroup(AEffGUIEditor* editor) : ParamControlGroup(editor, -1) {}

    void valueChanged(CDrawContext*, CControl*) override {}
};
