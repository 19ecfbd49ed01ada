/*
 * Turns the pointer position into -1, 0 or +1 for as long as the button is held, and shows one of
 * three stacked images for it. mouse passes each position through sideAt to change, which is where
 * the value is set, the listener told and the view redrawn.
 */
#include "platform/guikit/CRockerSwitch.h"

#include "platform/guikit/CBitmap.h"
#include "platform/guikit/CDrawContext.h"

CRockerSwitch::CRockerSwitch(const CRect& size, CControlListener* listener, long tag,
                             CCoord heightOfOneImage, CBitmap* background, const CPoint& offset,
                             long style)
    : CControl(size, listener, tag, background),
      heightOfOneImage(heightOfOneImage),
      offset(offset),
      style(style) {
    setMin(-1.0f);
    setMax(1.0f);
    setValue(0.0f);
}

void CRockerSwitch::draw(CDrawContext* context) {
    if (!background) {
        return;
    }
    // With images 20 high, the value +1 picks image 2 and starts 40 below the offset.
    const CCoord image = value >= vmax ? 2 : (value <= vmin ? 0 : 1);
    background->draw(context, size, CPoint(offset.x, offset.y + image * heightOfOneImage));
}

float CRockerSwitch::sideAt(const CPoint& where) const {
    if (!size.pointInside(where)) {
        return 0.0f;
    }
    if (style & kVertical) {
        return where.y < size.top + size.height() / 2 ? -1.0f : 1.0f;
    }
    // With left 10 and width 40, x 29 gives -1 and x 30 gives +1.
    return where.x < size.left + size.width() / 2 ? -1.0f : 1.0f;
}

void CRockerSwitch::change(CDrawContext* context, float newValue) {
    // Tracking calls this for every position, so an unchanged side must not notify again.
    if (newValue != value) {
        value = newValue;
        notifyListener(context);
        update(context);
    }
}

void CRockerSwitch::mouse(CDrawContext* context, CPoint& where) {
    if (!context || !(context->getMouseButtons() & kLButton)) {
        return;
    }
    change(context, sideAt(where));
    while (context->trackMouse(where)) {
        change(context, sideAt(where));
    }
    // If the pointer was already outside at release, the value is 0 and this does nothing.
    change(context, 0.0f);
}
