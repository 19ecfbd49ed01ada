#pragma once

// The MENU button of the fixed strip: loads and saves programs, banks and
// controller maps through the plug-in's file commands (negative program
// numbers). The plug-in shows the file dialog and the result.

#include "editor/ParamControlGroup.h"

class CBitmap;
class FileMenuButton;

class FileMenu : public ParamControlGroup {
public:
    FileMenu(AEffGUIEditor* editor, CBitmap** bitmaps);

    void open() override;
    void close() override;
    void valueChanged(CDrawContext* context, CControl* control) override;

    // The plug-in command of a menu entry, or 0 for the separator and
    // anything else.
    static int commandOfEntry(int entry);

private:
    CBitmap** bitmaps;
    FileMenuButton* button = nullptr;
};
