#include "platform/guikit/COnOffButton.h"

#include "platform/guikit/CBitmap.h"
#include "platform/guikit/CDrawContext.h"

COnOffButton::COnOffButton(const CRect& size, CControlListener* listener, long tag,
                           CBitmap* background, long style)
    : CControl(size, listener, tag, background), style(style) {}

void COnOffButton::draw(CDrawContext* context) {
    if (background) {
        background->draw(context, size, CPoint(0, value != 0.0f ? size.height() : 0));
    }
}

void COnOffButton::mouse(CDrawContext* context, CPoint&) {
    if (!context || !(context->getMouseButtons() & kLButton)) {
        return;
    }
    value = value != 0.0f ? 0.0f : 1.0f;
    // The listener may set the value again (a radio row keeps its button on);
    // the button is drawn as it stands afterwards.
    notifyListener(context);
    update(context);
}
