#pragma once

// A number drawn from the digit bitmap that also reports a click to its
// listener with its value unchanged (the stepper that listens then shows the
// parameter on the status lines).

#include "platform/guikit/CSpecialDigit.h"

class DigitDisplay : public CSpecialDigit {
public:
    DigitDisplay(const CRect& size, CControlListener* listener, long tag, long value,
                 long digitCount, const long* xpos, const long* ypos, CCoord digitWidth,
                 CCoord digitHeight, CBitmap* bitmap);
    ~DigitDisplay() override;

    void mouse(CDrawContext* context, CPoint& where) override;
};
