#pragma once

// Pixel comparisons between what an offscreen window shows and a bitmap of
// the skin, for the editor's drawing tests. Header-only; for tests that link
// the GUI kit.

#include <cairo.h>

#include <cstdint>
#include <cstring>

#include "platform/guikit/CBitmap.h"
#include "platform/guikit/CColor.h"
#include "platform/guikit/OffscreenWindow.h"

inline CColor bitmapPixel(CBitmap* bitmap, CCoord x, CCoord y) {
    cairo_surface_t* surface = bitmap->getSurface();
    cairo_surface_flush(surface);
    const unsigned char* row =
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    std::uint32_t word;
    std::memcpy(&word, row + 4 * x, 4);
    return CColor{static_cast<unsigned char>(word >> 16), static_cast<unsigned char>(word >> 8),
                  static_cast<unsigned char>(word), 0};
}

// Whether the screen shows w x h pixels of the bitmap from (sx, sy) at (x, y).
inline bool showsBitmap(OffscreenWindow& window, CBitmap* bitmap, CCoord x, CCoord y, CCoord w,
                        CCoord h, CCoord sx, CCoord sy) {
    for (CCoord dy = 0; dy < h; ++dy) {
        for (CCoord dx = 0; dx < w; ++dx) {
            if (!(window.pixel(x + dx, y + dy) == bitmapPixel(bitmap, sx + dx, sy + dy))) {
                return false;
            }
        }
    }
    return true;
}
