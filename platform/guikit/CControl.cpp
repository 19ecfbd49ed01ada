/*
 * Keeps a control's value in range, compares it with the value last drawn to decide whether a
 * redraw is due, and passes changes to the listener unless the control has been taken out of its
 * frame.
 */
#include "platform/guikit/CControl.h"

#include <cmath>

#include "platform/guikit/CBitmap.h"

namespace {
// NaN is unequal to itself, so without the second test a NaN value would leave the control dirty
// after every draw.
bool sameValue(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }
}  // namespace

CControl::CControl(const CRect& size, CControlListener* listener, long tag, CBitmap* background)
    : CView(size), listener(listener), tag(tag) {
    setBackground(background);
}

CControl::~CControl() {
    listener = nullptr;
    setBackground(nullptr);
}

void CControl::bounceValue() {
    // Comparisons with NaN are false, so neither range test would catch it.
    if (std::isnan(value) || value < vmin) {
        value = vmin;
    } else if (value > vmax) {
        value = vmax;
    }
}

void CControl::setDirty(bool dirty) {
    CView::setDirty(dirty);
    if (!dirty) {
        drawnValue = value;
    }
}

bool CControl::isDirty() const { return CView::isDirty() || !sameValue(value, drawnValue); }

void CControl::setBackground(CBitmap* bitmap) {
    if (replaceReference(background, bitmap)) {
        CView::setDirty(true);
    }
}

void CControl::attached(CFrame* frame) {
    CView::attached(frame);
    detached = false;
}

void CControl::removed(CFrame* frame) {
    CView::removed(frame);
    detached = true;
}

void CControl::notifyListener(CDrawContext* context) {
    if (listener && !detached) {
        listener->valueChanged(context, this);
    }
}
