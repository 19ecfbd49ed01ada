/*
 * A press becomes a value that follows whether the pointer is on the button, and that value picks
 * which of two stacked images is drawn.
 */
#include "platform/guikit/CKickButton.h"

#include "platform/guikit/CBitmap.h"
#include "platform/guikit/CDrawContext.h"

CKickButton::CKickButton(const CRect& size, CControlListener* listener, long tag,
                         CCoord heightOfOneImage, CBitmap* background, const CPoint& offset)
    : CControl(size, listener, tag, background),
      heightOfOneImage(heightOfOneImage),
      offset(offset) {}

void CKickButton::draw(CDrawContext* context) {
    if (background) {
        const CCoord down = value > 0.5f ? heightOfOneImage : 0;
        background->draw(context, size, CPoint(offset.x, offset.y + down));
    }
}

void CKickButton::change(CDrawContext* context, float newValue) {
    // Moves that stay inside or stay outside do not notify the listener again.
    if (newValue != value) {
        value = newValue;
        notifyListener(context);
        update(context);
    }
}

void CKickButton::mouse(CDrawContext* context, CPoint& where) {
    if (!context || !(context->getMouseButtons() & kLButton)) {
        return;
    }
    change(context, 1.0f);
    while (context->trackMouse(where)) {
        change(context, size.pointInside(where) ? 1.0f : 0.0f);
    }
    // Released on the button, this sends the final 0; released outside, the value is already 0 and
    // nothing happens.
    change(context, 0.0f);
}
