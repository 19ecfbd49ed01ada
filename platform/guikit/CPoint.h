#pragma once

// A pixel position in frame coordinates (x to the right, y downwards).

#include <cstdint>

using CCoord = int32_t;

struct CPoint {
    CCoord x = 0;
    CCoord y = 0;

    constexpr CPoint() = default;
    constexpr CPoint(CCoord x, CCoord y) : x(x), y(y) {}

    constexpr CPoint& offset(CCoord dx, CCoord dy) {
        x += dx;
        y += dy;
        return *this;
    }

    friend constexpr bool operator==(const CPoint&, const CPoint&) = default;
};
