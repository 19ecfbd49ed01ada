#pragma once

// An on/off button drawn from one cell of a shared bitmap: the cell at
// offset holds the off image, the on image lies below it (one button height
// further down).

#include "platform/guikit/COnOffButton.h"

class TabButton : public COnOffButton {
public:
    TabButton(const CRect& size, CControlListener* listener, long tag, CBitmap* bitmap,
              const CPoint& offset);
    TabButton(const CRect& size, CControlListener* listener, long tag, CBitmap* bitmap,
              CCoord offsetX, CCoord offsetY);
    ~TabButton() override;

    void draw(CDrawContext* context) override;

    // Picks another cell; redraws only when it differs.
    void setOffset(CCoord x, CCoord y);
    const CPoint& getOffset() const { return offset; }

private:
    CPoint offset;
};
