/*
 * Holds a picture as a cairo image surface, decoded from PNG data in memory, created black at a
 * given size, or shared with the caller. Each constructor goes through adopt, which takes a
 * reference of its own that the destructor gives back. When no surface was adopted, draw does
 * nothing.
 */
#include "platform/guikit/CBitmap.h"

#include <cstring>

#include "platform/guikit/BitmapResources.h"
#include "platform/guikit/CDrawContext.h"

namespace {

struct PngReader {
    const unsigned char* data;
    std::size_t size;
    std::size_t position;
};

cairo_status_t readPng(void* closure, unsigned char* out, unsigned int length) {
    auto* reader = static_cast<PngReader*>(closure);
    // Comparing with the bytes left avoids a sum that could overflow; position never passes size.
    if (length > reader->size - reader->position) {
        return CAIRO_STATUS_READ_ERROR;
    }
    std::memcpy(out, reader->data + reader->position, length);
    reader->position += length;
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

CBitmap::CBitmap(long resourceId) : resourceId(resourceId) {
    BitmapResource resource;
    if (!BitmapResources::find(resourceId, resource)) {
        return;
    }
    PngReader reader = {resource.data, resource.size, 0};
    cairo_surface_t* image = cairo_image_surface_create_from_png_stream(readPng, &reader);
    adopt(image);
    // Drops the reference from creation; adopt has added its own if it accepted the image.
    cairo_surface_destroy(image);
}

CBitmap::CBitmap(CCoord width, CCoord height) {
    if (width <= 0 || height <= 0) {
        return;
    }
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(image);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    adopt(image);
    cairo_surface_destroy(image);
}

CBitmap::CBitmap(cairo_surface_t* image) { adopt(image); }

CBitmap::~CBitmap() {
    if (surface) {
        cairo_surface_destroy(surface);
    }
}

void CBitmap::adopt(cairo_surface_t* image) {
    // Cairo reports a failed creation or decoding through the surface's status rather than a null
    // pointer, and the width and height getters below apply only to image surfaces.
    if (!image || cairo_surface_status(image) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(image) != CAIRO_SURFACE_TYPE_IMAGE) {
        return;
    }
    surface = cairo_surface_reference(image);
    width = cairo_image_surface_get_width(image);
    height = cairo_image_surface_get_height(image);
}

void CBitmap::draw(CDrawContext* context, const CRect& rect, const CPoint& offset) {
    if (context && surface) {
        context->drawSurface(surface, rect, offset);
    }
}
