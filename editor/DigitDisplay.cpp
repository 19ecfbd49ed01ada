/*
 * Forwards construction to the digit base class and handles a click by notifying the listener
 * first, then calling CView::mouse directly, which bypasses any mouse handling in CSpecialDigit.
 */
#include "editor/DigitDisplay.h"

DigitDisplay::DigitDisplay(const CRect& size, CControlListener* listener, long tag, long value,
                           long digitCount, const long* xpos, const long* ypos, CCoord digitWidth,
                           CCoord digitHeight, CBitmap* bitmap)
    : CSpecialDigit(size, listener, tag, value, digitCount, xpos, ypos, digitWidth, digitHeight,
                    bitmap) {}

DigitDisplay::~DigitDisplay() = default;

void DigitDisplay::mouse(CDrawContext* context, CPoint& where) {
    notifyListener(context);
    CView::mouse(context, where);
}
