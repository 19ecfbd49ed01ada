#include "editor/FilmstripKnob.h"

#include "platform/guikit/CBitmap.h"
#include "platform/guikit/CDrawContext.h"
#include "plugin/parameters/ParameterValueRules.h"

namespace {
long frameCount(CBitmap* bitmap, CCoord frameHeight) {
    return bitmap && frameHeight > 0 ? bitmap->getHeight() / frameHeight : 1;
}
}  // namespace

FilmstripKnob::FilmstripKnob(const CRect& size, CControlListener* listener, long tag,
                             CCoord frameHeight, CBitmap* bitmap, const CPoint& offset)
    : CAnimKnob(size, listener, tag, frameCount(bitmap, frameHeight), frameHeight, bitmap, offset),
      startValue(value) {}

FilmstripKnob::~FilmstripKnob() { mouseContext = nullptr; }

void FilmstripKnob::mouse(CDrawContext* context, CPoint& where) {
    if (!context) {
        return;
    }
    startValue = value;
    startPoint = CPoint(where.x - size.left, where.y - size.top);
    mouseContext = context;
    fine = (context->getMouseButtons() & kShift) != 0;
    if (gestureListener) {
        gestureListener->gestureBegan(this);
    }
    // Reported at once, so the status lines show the parameter on the press
    // of any button; only the left button goes on to drag.
    notifyListener(context);
    CAnimKnob::mouse(context, where);
    // The context belongs to this press only.
    mouseContext = nullptr;
    if (gestureListener) {
        gestureListener->gestureEnded(this);
    }
}

void FilmstripKnob::removed(CFrame* frame) {
    gestureListener = nullptr;
    CAnimKnob::removed(frame);
}

void FilmstripKnob::valueToPoint(CPoint& point) { CAnimKnob::valueToPoint(point); }

float FilmstripKnob::valueFromPoint(CPoint& point) {
    if (mouseContext) {
        const bool shift = (mouseContext->getMouseButtons() & kShift) != 0;
        if (shift != fine) {
            // Shift changed: go on from here, so the value never jumps.
            fine = shift;
            startPoint = point;
            startValue = value;
            return startValue;
        }
    }
    float delta =
        static_cast<float>((point.x - startPoint.x) + (startPoint.y - point.y)) * sensitivity;
    if (fine) {
        delta *= fineFactor;
    }
    return clampNormalized(startValue + delta);
}
