#pragma once

// The about area: a click shows the about picture in its display rectangle
// above everything else, the next click takes it away. It is its own
// listener and does nothing with what it hears.

#include "platform/guikit/CControlListener.h"
#include "platform/guikit/CSplashScreen.h"

class AboutSplash : public CSplashScreen, public CControlListener {
public:
    AboutSplash(const CRect& size, CBitmap* bitmap, const CRect& displayRect,
                const CPoint& offset = CPoint());
    ~AboutSplash() override;

    void valueChanged(CDrawContext* context, CControl* control) override;
};
