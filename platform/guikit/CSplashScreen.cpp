/*
 * Toggles between a hidden and a shown picture, with the value as the state. A press flips the
 * value, makes this the frame's modal view or releases it, and then notifies the listener.
 */
#include "platform/guikit/CSplashScreen.h"

#include "platform/guikit/CBitmap.h"
#include "platform/guikit/CDrawContext.h"
#include "platform/guikit/CFrame.h"

CSplashScreen::CSplashScreen(const CRect& size, CControlListener* listener, long tag,
                             CBitmap* background, const CRect& toDisplay, const CPoint& offset)
    : CControl(size, listener, tag, background), toDisplay(toDisplay), offset(offset) {}

CRect CSplashScreen::getDrawArea() const { return value != 0.0f ? toDisplay : size; }

void CSplashScreen::draw(CDrawContext* context) {
    if (value != 0.0f && background) {
        background->draw(context, toDisplay, offset);
    }
}

void CSplashScreen::mouse(CDrawContext* context, CPoint&) {
    CFrame* frame = getFrame();
    if (!context || !frame || !(context->getMouseButtons() & kLButton)) {
        return;
    }
    // The value changes before the frame is called, because getDrawArea depends on it: it must
    // already give toDisplay when this view becomes modal.
    value = value != 0.0f ? 0.0f : 1.0f;
    if (value != 0.0f) {
        frame->setModalView(this);
    } else {
        frame->setModalView(nullptr);
        frame->setDirty(true);  // what the picture covered comes back
    }
    notifyListener(context);
}
