/*
 * Turns the knob's value into a frame number and draws that slice of the background by shifting
 * the vertical offset.
 */
#include "platform/guikit/CAnimKnob.h"

#include <algorithm>

#include "platform/guikit/CBitmap.h"

CAnimKnob::CAnimKnob(const CRect& size, CControlListener* listener, long tag, long subPixmaps,
                     CCoord heightOfOneImage, CBitmap* background, const CPoint& offset)
    : CKnob(size, listener, tag, background, nullptr, offset),
      subPixmaps(subPixmaps),
      heightOfOneImage(heightOfOneImage) {}

long CAnimKnob::frameForValue() const {
    long frames = subPixmaps;
    if (background && heightOfOneImage > 0) {
        // Counts only frames that fit whole below offset.y: a height of 300 with frames of 60
        // gives at most 5, even if subPixmaps is 10.
        frames = std::min<long>(frames, (background->getHeight() - offset.y) / heightOfOneImage);
    }
    if (frames <= 1 || !(vmax > vmin)) {
        return 0;
    }
    const float share = (value - vmin) / (vmax - vmin);
    if (!(share > 0.0f)) {
        return 0;  // also a NaN
    }
    if (share >= 1.0f) {
        return frames - 1;
    }
    // Adding 0.5 before the cast rounds to nearest: with 5 frames, a share of 0.4 gives 2.1, so
    // frame 2.
    return static_cast<long>(share * static_cast<float>(frames - 1) + 0.5f);
}

void CAnimKnob::draw(CDrawContext* context) {
    if (background) {
        background->draw(context, size,
                         CPoint(offset.x, offset.y + frameForValue() * heightOfOneImage));
    }
}
