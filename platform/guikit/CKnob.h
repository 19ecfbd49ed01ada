#pragma once

// A knob: a press tracks the pointer until release, asks valueFromPoint for
// each new position (relative to the knob's top-left corner) and tells the
// listener whenever the value changes. The plain knob maps values to angles
// over 270 degrees, from lower left clockwise to lower right, and draws a
// handle (a bitmap, else a line) at valueToPoint over its background.

#include "platform/guikit/CColor.h"
#include "platform/guikit/CControl.h"

class CKnob : public CControl {
public:
    CKnob(const CRect& size, CControlListener* listener, long tag, CBitmap* background,
          CBitmap* handle, const CPoint& offset = CPoint());
    ~CKnob() override;

    void draw(CDrawContext* context) override;
    void mouse(CDrawContext* context, CPoint& where) override;

    // Point relative to the top-left corner where the handle of the current
    // value sits, and the value that a point means.
    virtual void valueToPoint(CPoint& point);
    virtual float valueFromPoint(CPoint& point);

    void setHandleColor(const CColor& color) { handleColor = color; }

protected:
    CBitmap* handle = nullptr;
    CPoint offset;
    CColor handleColor = kWhiteCColor;
};
