#pragma once

// A switch with two halves: while the left (or top) half is pressed the
// value is -1, while the right (or bottom) half is pressed +1, and 0 at rest
// and after release; the listener hears of each change. The bitmap holds
// three images: minus pressed (top), rest (middle), plus pressed (bottom).

#include "platform/guikit/CControl.h"

enum CRockerStyle : long {
    kHorizontal = 1,
    kVertical = 2,
};

class CRockerSwitch : public CControl {
public:
    CRockerSwitch(const CRect& size, CControlListener* listener, long tag, CCoord heightOfOneImage,
                  CBitmap* background, const CPoint& offset = CPoint(), long style = kHorizontal);

    void draw(CDrawContext* context) override;
    void mouse(CDrawContext* context, CPoint& where) override;

private:
    float sideAt(const CPoint& where) const;
    void change(CDrawContext* context, float newValue);

    CCoord heightOfOneImage;
    CPoint offset;
    long style;
};
