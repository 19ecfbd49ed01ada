#pragma once

// A two-state button: a press toggles the value between 0 and 1 and tells
// the listener. The bitmap holds the off image above the on image.

#include "platform/guikit/CControl.h"

class COnOffButton : public CControl {
public:
    COnOffButton(const CRect& size, CControlListener* listener, long tag, CBitmap* background,
                 long style = 0);

    void draw(CDrawContext* context) override;
    void mouse(CDrawContext* context, CPoint& where) override;

protected:
    long style;
};
