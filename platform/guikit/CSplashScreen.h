#pragma once

// A press shows a picture in a display rectangle, above every other view of
// the frame; while it shows, the next press anywhere in the frame hides it.
// The control's own area draws nothing (the frame's background shows there).

#include "platform/guikit/CControl.h"

class CSplashScreen : public CControl {
public:
    CSplashScreen(const CRect& size, CControlListener* listener, long tag, CBitmap* background,
                  const CRect& toDisplay, const CPoint& offset = CPoint());

    void draw(CDrawContext* context) override;
    void mouse(CDrawContext* context, CPoint& where) override;
    CRect getDrawArea() const override;

    const CRect& getDisplayRect() const { return toDisplay; }

protected:
    CRect toDisplay;
    CPoint offset;
};
