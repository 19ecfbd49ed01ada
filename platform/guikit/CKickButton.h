#pragma once

// A push button: value 1 while pressed with the pointer on it, 0 otherwise;
// the listener hears of every change, the press and the release included.
// The bitmap holds the released image above the pressed one.

#include "platform/guikit/CControl.h"

class CKickButton : public CControl {
public:
    CKickButton(const CRect& size, CControlListener* listener, long tag, CCoord heightOfOneImage,
                CBitmap* background, const CPoint& offset = CPoint());

    void draw(CDrawContext* context) override;
    void mouse(CDrawContext* context, CPoint& where) override;

private:
    void change(CDrawContext* context, float newValue);

    CCoord heightOfOneImage;
    CPoint offset;
};
