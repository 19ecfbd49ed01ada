/*
 * Draws an on/off button from a cell that can be changed while running; the value is read at each
 * draw to choose between the cell's two images.
 */
#include "editor/TabButton.h"

#include "platform/guikit/CBitmap.h"

TabButton::TabButton(const CRect& size, CControlListener* listener, long tag, CBitmap* bitmap,
                     const CPoint& offset)
    : COnOffButton(size, listener, tag, bitmap), offset(offset) {}

TabButton::TabButton(const CRect& size, CControlListener* listener, long tag, CBitmap* bitmap,
                     CCoord offsetX, CCoord offsetY)
    : TabButton(size, listener, tag, bitmap, CPoint(offsetX, offsetY)) {}

TabButton::~TabButton() = default;

void TabButton::draw(CDrawContext* context) {
    if (!background) {
        return;
    }
    CPoint source = offset;
    if (value != 0.0f) {
        // With offset (40, 0) and a height of 20, off reads from y 0 and on from y 20.
        source.y += size.height();
    }
    background->draw(context, size, source);
}

void TabButton::setOffset(CCoord x, CCoord y) {
    if (offset != CPoint(x, y)) {
        offset = CPoint(x, y);
        setDirty(true);
    }
}
