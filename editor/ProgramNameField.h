#pragma once

// The program-name field of the fixed strip: shows the current program's
// name and renames it when an edit ends. A name keeps at most 24 characters;
// after an edit the field shows the name the plug-in kept. A name too wide
// for the field is drawn condensed, so that every letter shows.

#include "editor/ParamControlGroup.h"
#include "platform/guikit/CRect.h"

class CTextEdit;

class ProgramNameField : public ParamControlGroup {
public:
    static constexpr int kMaxNameLength = 24;
    // Where the field sits on the frame.
    static constexpr CRect kFieldRect = CRect(401, 293, 557, 305);

    explicit ProgramNameField(AEffGUIEditor* editor);

    void open() override;
    void close() override;
    void valueChanged(CDrawContext* context, CControl* control) override;

    // Shows name (the frame calls it when a program is loaded).
    void setName(const char* name);

    bool isOpen() const { return field != nullptr; }

private:
    CTextEdit* field = nullptr;
};
