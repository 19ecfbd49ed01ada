/*
 * Passes the switch's own height to the rocker as the height of one image, so each image covers
 * the whole control.
 */
#include "editor/PlusMinusSwitch.h"

PlusMinusSwitch::PlusMinusSwitch(const CRect& size, CControlListener* listener, long tag,
                                 CBitmap* bitmap, const CPoint& offset)
    : CRockerSwitch(size, listener, tag, size.height(), bitmap, offset, kHorizontal) {}

PlusMinusSwitch::~PlusMinusSwitch() = default;
