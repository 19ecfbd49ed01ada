#pragma once

// A picture the views draw from, usually one of the skin's resources. It is
// drawn by copying a sub-rectangle: a filmstrip frame, a button cell, a digit.

#include <cairo.h>

#include "platform/guikit/CPoint.h"
#include "platform/guikit/CRect.h"
#include "platform/guikit/CReferenceCounter.h"

class CDrawContext;

class CBitmap : public CReferenceCounter {
public:
    // Decodes the embedded PNG of a resource id. An id without data gives an
    // empty bitmap (width and height 0) that draws nothing.
    explicit CBitmap(long resourceId);

    // A black bitmap of the given size.
    CBitmap(CCoord width, CCoord height);

    // Wraps an image surface (adds a reference to it).
    explicit CBitmap(cairo_surface_t* image);

    ~CBitmap() override;

    // Copies rect's size of pixels from offset in this bitmap to rect in the
    // context. Parts of the source outside the bitmap draw nothing.
    void draw(CDrawContext* context, const CRect& rect, const CPoint& offset = CPoint());

    CCoord getWidth() const { return width; }
    CCoord getHeight() const { return height; }
    bool isLoaded() const { return surface != nullptr; }
    long getResourceId() const { return resourceId; }
    cairo_surface_t* getSurface() const { return surface; }

private:
    void adopt(cairo_surface_t* image);

    long resourceId = -1;
    cairo_surface_t* surface = nullptr;
    CCoord width = 0;
    CCoord height = 0;
};
