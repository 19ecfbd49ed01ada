#include "editor/FileMenuButton.h"

#include "editor/SkinColors.h"
#include "platform/guikit/CBitmap.h"
#include "platform/guikit/CFrame.h"

namespace {

// The MENU cell of the tab bitmap: released above, pressed below.
const CPoint kReleasedCell(90, 0);
const CPoint kPressedCell(90, 12);

}  // namespace

FileMenuButton::FileMenuButton(const CRect& size, CControlListener* listener, long tag,
                               CBitmap* bitmap)
    : COptionMenu(size, listener, tag, nullptr, nullptr, 0), bitmap(bitmap) {
    if (bitmap) {
        bitmap->remember();
    }
    // The popup in the skin's colours; no entry is preselected.
    setFontColor(SkinFontColor);
    setBackColor(SkinBackColor);
    setFrameColor(SkinFrameColor);
    value = -1.0f;
}

FileMenuButton::~FileMenuButton() {
    if (bitmap) {
        bitmap->forget();
    }
}

void FileMenuButton::draw(CDrawContext* context) {
    if (bitmap) {
        bitmap->draw(context, size, pressed ? kPressedCell : kReleasedCell);
    }
    setDirty(false);
}

void FileMenuButton::mouse(CDrawContext* context, CPoint& where) {
    if (!context || !(context->getMouseButtons() & kLButton)) {
        return;
    }
    // Pressed while the popup is open; the frame shows the drawing when the
    // popup opens.
    pressed = true;
    if (CFrame* frame = getFrame()) {
        frame->drawView(context, this);
    }
    value = -1.0f;
    COptionMenu::mouse(context, where);
    pressed = false;
    setDirty(true);
}
