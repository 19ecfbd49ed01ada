#pragma once

// The -/+ switch of the steppers and the program selector: a horizontal
// rocker whose three images are as high as the switch itself: left half
// pressed (value -1) at the top, rest (0) in the middle, right half pressed
// (+1) at the bottom.

#include "platform/guikit/CRockerSwitch.h"

class PlusMinusSwitch : public CRockerSwitch {
public:
    PlusMinusSwitch(const CRect& size, CControlListener* listener, long tag, CBitmap* bitmap,
                    const CPoint& offset = CPoint());
    ~PlusMinusSwitch() override;
};
