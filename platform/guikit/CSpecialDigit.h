#pragma once

// A number drawn digit by digit from a digit bitmap: digit d is the image at
// y = d * height. The value is shown as digitCount digits with leading
// zeros, limited to what they can show (a NaN shows zero).

#include <array>

#include "platform/guikit/CControl.h"

class CSpecialDigit : public CControl {
public:
    static constexpr long maxDigits = 7;

    // xpos and ypos give each digit's corner in frame coordinates, most
    // significant first; null places the digits side by side from the
    // control's corner.
    CSpecialDigit(const CRect& size, CControlListener* listener, long tag, long value,
                  long digitCount, const long* xpos, const long* ypos, CCoord width, CCoord height,
                  CBitmap* background);

    void draw(CDrawContext* context) override;

    // The number the digits show.
    long shownNumber() const;
    long getDigitCount() const { return digitCount; }

private:
    long digitCount;
    std::array<CPoint, maxDigits> positions;
    CCoord digitWidth;
    CCoord digitHeight;
};
