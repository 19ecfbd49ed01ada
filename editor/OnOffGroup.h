#pragma once

// A switch parameter shown as one two-state button: on from 0.5, and a click
// sends the button's new state, 0 or 1.

#include "editor/ParamControlGroup.h"
#include "platform/guikit/CPoint.h"
#include "platform/guikit/CRect.h"

class CBitmap;
class TabButton;

class OnOffGroup : public ParamControlGroup {
public:
    OnOffGroup(AEffGUIEditor* editor, int32_t tag, const CRect& size, CBitmap* bitmap,
               const CPoint& offset);

    void open() override;
    void close() override;
    void setValue(float newValue) override;
    void valueChanged(CDrawContext* context, CControl* control) override;

private:
    CRect size;
    CBitmap* bitmap;
    CPoint offset;
    TabButton* button = nullptr;
};
