#pragma once

// A knob drawn from a filmstrip: subPixmaps frames of heightOfOneImage
// stacked top to bottom, frame 0 for the minimum and the last for the
// maximum. A value outside the range, or a NaN, draws the nearest end frame:
// the frame read never lies outside the bitmap.

#include "platform/guikit/CKnob.h"

class CAnimKnob : public CKnob {
public:
    CAnimKnob(const CRect& size, CControlListener* listener, long tag, long subPixmaps,
              CCoord heightOfOneImage, CBitmap* background, const CPoint& offset = CPoint());

    void draw(CDrawContext* context) override;

    long getNumSubPixmaps() const { return subPixmaps; }
    CCoord getHeightOfOneImage() const { return heightOfOneImage; }

    // The frame that belongs to the current value (rounded to the nearest).
    long frameForValue() const;

protected:
    long subPixmaps;
    CCoord heightOfOneImage;
};
