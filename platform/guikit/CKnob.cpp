/*
 * Converts between a value and a point on a circle, in both directions, through one start angle
 * and one sweep. Drawing uses valueToPoint, and tracking uses valueFromPoint on positions made
 * relative to the knob. Both are virtual, so a subclass can change the geometry and keep the press
 * loop.
 */
#include "platform/guikit/CKnob.h"

#include <algorithm>
#include <cmath>

#include "platform/guikit/CBitmap.h"
#include "platform/guikit/CDrawContext.h"

namespace {
constexpr double pi = 3.14159265358979323846;
constexpr double startAngle = 1.25 * pi;  // lower left, counter-clockwise from the right
constexpr double rangeAngle = 1.5 * pi;   // swept clockwise

double normalised(float value, float vmin, float vmax) {
    // An empty or reversed range and a non-finite value count as 0, which also avoids dividing by
    // zero.
    if (!(vmax > vmin) || !std::isfinite(value)) {
        return 0.0;
    }
    return std::clamp((static_cast<double>(value) - vmin) / (vmax - vmin), 0.0, 1.0);
}
}  // namespace

CKnob::CKnob(const CRect& size, CControlListener* listener, long tag, CBitmap* background,
             CBitmap* handleBitmap, const CPoint& offset)
    : CControl(size, listener, tag, background), handle(handleBitmap), offset(offset) {
    if (handle) {
        handle->remember();
    }
}

CKnob::~CKnob() {
    if (handle) {
        handle->forget();
    }
}

void CKnob::valueToPoint(CPoint& point) {
    // Halfway gives 1.25 pi - 0.75 pi = 0.5 pi, straight up; in a 40 by 40 knob the radius is 18
    // and the point (20, 2). The sine is subtracted because y grows downwards.
    const double angle = startAngle - normalised(value, vmin, vmax) * rangeAngle;
    const double radius = std::min(size.width(), size.height()) / 2.0 - 2.0;
    point.x = static_cast<CCoord>(std::lround(size.width() / 2.0 + radius * std::cos(angle)));
    point.y = static_cast<CCoord>(std::lround(size.height() / 2.0 - radius * std::sin(angle)));
}

float CKnob::valueFromPoint(CPoint& point) {
    const double dx = point.x - size.width() / 2.0;
    const double dy = size.height() / 2.0 - point.y;
    // The exact centre has no direction, so the value stays.
    if (dx == 0.0 && dy == 0.0) {
        return value;
    }
    double swept = startAngle - std::atan2(dy, dx);
    while (swept < 0.0) {
        swept += 2.0 * pi;
    }
    while (swept >= 2.0 * pi) {
        swept -= 2.0 * pi;
    }
    // The gap at the bottom goes to the nearer end.
    double share = swept / rangeAngle;
    // A full turn is a share of 1.333, so the gap runs from 1 to 1.333 with its middle at 1.167:
    // 1.1 goes to the maximum, 1.2 to the minimum.
    if (share > 1.0) {
        share = share > (1.0 + (2.0 * pi / rangeAngle)) / 2.0 ? 0.0 : 1.0;
    }
    return static_cast<float>(vmin + share * (vmax - vmin));
}

void CKnob::draw(CDrawContext* context) {
    if (background) {
        background->draw(context, size, offset);
    }
    CPoint point;
    valueToPoint(point);
    if (handle) {
        const CCoord w = handle->getWidth();
        const CCoord h = handle->getHeight();
        handle->draw(context,
                     CRect(CPoint(size.left + point.x - w / 2, size.top + point.y - h / 2), w, h));
    } else {
        context->setFrameColor(handleColor);
        context->moveTo(CPoint(size.left + size.width() / 2, size.top + size.height() / 2));
        context->lineTo(CPoint(size.left + point.x, size.top + point.y));
    }
}

void CKnob::mouse(CDrawContext* context, CPoint& where) {
    if (!context || !(context->getMouseButtons() & kLButton)) {
        return;
    }
    CPoint last = where;
    long lastButtons = context->getMouseButtons();
    while (context->trackMouse(where)) {
        const long buttons = context->getMouseButtons();
        // The press alone changes nothing. A changed modifier key at the same place does ask
        // valueFromPoint again.
        if (where == last && buttons == lastButtons) {
            continue;
        }
        last = where;
        lastButtons = buttons;
        CPoint relative(where.x - size.left, where.y - size.top);
        const float old = value;
        value = valueFromPoint(relative);
        bounceValue();
        if (value != old) {
            notifyListener(context);
        }
    }
}
