#include "editor/AboutSplash.h"

AboutSplash::AboutSplash(const CRect& size, CBitmap* bitmap, const CRect& displayRect,
                         const CPoint& offset)
    : CSplashScreen(size, nullptr, 0, bitmap, displayRect, offset) {
    // Set here rather than in the base's constructor: the listener part of
    // this object exists only now.
    setListener(this);
}

AboutSplash::~AboutSplash() = default;

void AboutSplash::valueChanged(CDrawContext*, CControl*) {}
