#pragma once

// A rectangle of pixels: left and top are inside, right and bottom are the
// first column and row outside, so width = right - left.

#include <algorithm>

#include "platform/guikit/CPoint.h"

struct CRect {
    CCoord left = 0;
    CCoord top = 0;
    CCoord right = 0;
    CCoord bottom = 0;

    constexpr CRect() = default;
    constexpr CRect(CCoord left, CCoord top, CCoord right, CCoord bottom)
        : left(left), top(top), right(right), bottom(bottom) {}
    constexpr CRect(const CPoint& topLeft, CCoord width, CCoord height)
        : left(topLeft.x), top(topLeft.y), right(topLeft.x + width), bottom(topLeft.y + height) {}

    constexpr CCoord width() const { return right - left; }
    constexpr CCoord height() const { return bottom - top; }
    constexpr bool isEmpty() const { return right <= left || bottom <= top; }
    constexpr CPoint topLeft() const { return CPoint(left, top); }

    constexpr CRect& offset(CCoord dx, CCoord dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
        return *this;
    }

    constexpr CRect& moveTo(CCoord x, CCoord y) { return offset(x - left, y - top); }

    constexpr CRect& inset(CCoord dx, CCoord dy) {
        left += dx;
        right -= dx;
        top += dy;
        bottom -= dy;
        return *this;
    }

    constexpr bool pointInside(const CPoint& p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }

    constexpr bool rectOverlap(const CRect& r) const {
        return !isEmpty() && !r.isEmpty() && r.left < right && left < r.right && r.top < bottom &&
               top < r.bottom;
    }

    // This rectangle cut to r; empty (all zero) when they do not overlap.
    constexpr CRect& bound(const CRect& r) {
        if (!rectOverlap(r)) {
            *this = CRect();
            return *this;
        }
        left = std::max(left, r.left);
        top = std::max(top, r.top);
        right = std::min(right, r.right);
        bottom = std::min(bottom, r.bottom);
        return *this;
    }

    // The smallest rectangle holding both; an empty one adds nothing.
    constexpr CRect& unite(const CRect& r) {
        if (r.isEmpty()) {
            return *this;
        }
        if (isEmpty()) {
            *this = r;
            return *this;
        }
        left = std::min(left, r.left);
        top = std::min(top, r.top);
        right = std::max(right, r.right);
        bottom = std::max(bottom, r.bottom);
        return *this;
    }

    friend constexpr bool operator==(const CRect&, const CRect&) = default;
};
