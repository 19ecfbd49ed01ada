#pragma once

// The MENU button of the fixed strip: loads and saves programs, banks and
// controller maps through the plug-in's file commands.

#include "editor/ParamControlGroup.h"

class CBitmap;

class FileMenu : public ParamControlGroup {
public:
    FileMenu(AEffGUIEditor* editor, CBitmap** bitmaps);

    void open() override;
    void close() override;
    void valueChanged(CDrawContext* context, CControl* control) override;

private:
    CBitmap** bitmaps;
};
