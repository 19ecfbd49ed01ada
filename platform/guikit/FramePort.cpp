/*
 * Copies one rectangle between surfaces; the SOURCE operator overwrites instead of blending, and
 * the clip keeps the rest of the target untouched.
 */
#include "platform/guikit/FramePort.h"

void FramePort::copyArea(cairo_surface_t* image, cairo_surface_t* target, const CRect& area) {
    cairo_t* cr = cairo_create(target);
    cairo_rectangle(cr, area.left, area.top, area.width(), area.height());
    cairo_clip(cr);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(target);
}
