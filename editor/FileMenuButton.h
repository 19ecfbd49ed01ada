#pragma once

// The MENU button: drawn from its cell of the tab bitmap (id 137), pressed
// while its popup of file commands is open. The chosen entry becomes its
// value and the file menu group hears of it; a cancel tells nobody.

#include "platform/guikit/COptionMenu.h"

class FileMenuButton : public COptionMenu {
public:
    FileMenuButton(const CRect& size, CControlListener* listener, long tag, CBitmap* bitmap);
    ~FileMenuButton() override;

    void draw(CDrawContext* context) override;
    void mouse(CDrawContext* context, CPoint& where) override;

    bool isPressed() const { return pressed; }

private:
    CBitmap* bitmap;
    bool pressed = false;
};
