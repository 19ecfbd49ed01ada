/*
 * Shows the value as a fixed row of digits cut from one bitmap. The constructor settles the digit
 * count, the corner of each digit and the largest number that fits; draw then takes the limited
 * number from shownNumber and splits it into decimal digits.
 */
#include "platform/guikit/CSpecialDigit.h"

#include <algorithm>

#include "platform/guikit/CBitmap.h"

// The count is clamped to 1 to maxDigits, which keeps the index into positions valid. xpos and
// ypos, when given, need an element for each digit used. Three digits make largest 1000 and the
// maximum 999.
CSpecialDigit::CSpecialDigit(const CRect& size, CControlListener* listener, long tag, long number,
                             long digits, const long* xpos, const long* ypos, CCoord width,
                             CCoord height, CBitmap* background)
    : CControl(size, listener, tag, background),
      digitCount(std::clamp<long>(digits, 1, maxDigits)),
      digitWidth(width),
      digitHeight(height) {
    long largest = 1;
    for (long i = 0; i < digitCount; ++i) {
        largest *= 10;
        positions[static_cast<std::size_t>(i)] =
            CPoint(xpos ? static_cast<CCoord>(xpos[i]) : size.left + static_cast<CCoord>(i) * width,
                   ypos ? static_cast<CCoord>(ypos[i]) : size.top);
    }
    setMin(0.0f);
    setMax(static_cast<float>(largest - 1));
    setValue(static_cast<float>(number));
}

long CSpecialDigit::shownNumber() const {
    if (!(value > 0.0f)) {
        return 0;
    }
    if (value >= vmax) {
        return static_cast<long>(vmax);
    }
    return static_cast<long>(value);
}

void CSpecialDigit::draw(CDrawContext* context) {
    if (!background) {
        return;
    }
    long number = shownNumber();
    // The remainder yields the last digit first, so the loop runs from right to left: 42 in three
    // digits draws 2, 4, then 0.
    for (long i = digitCount - 1; i >= 0; --i) {
        const long digit = number % 10;
        number /= 10;
        const CPoint corner = positions[static_cast<std::size_t>(i)];
        background->draw(context, CRect(corner, digitWidth, digitHeight),
                         CPoint(0, static_cast<CCoord>(digit) * digitHeight));
    }
}
