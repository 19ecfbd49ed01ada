/*
 * Wraps a cairo context with the fills, lines, button faces and text that the skin is drawn with.
 * Shapes set their colour and width on the context before drawing, so each call leaves that state
 * changed for whoever draws next through cr(). Text is fitted, placed on whole pixels and drawn,
 * then rendered a second time on a small mask to find the pixels it touches. Both renderings share
 * the same font options and face, which is what makes the measured ink match the drawn one.
 */
#include "Painter.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>

namespace {

cairo_font_face_t* findFace(bool bold) {
    static cairo_font_face_t* faces[2] = {nullptr, nullptr};
    // A reference to the cache slot, so the assignments below fill it. Each weight is looked up
    // once and the face stays owned by the cache; callers must not destroy it.
    cairo_font_face_t*& face = faces[bold ? 1 : 0];
    if (face) {
        return face;
    }
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("Liberation Sans"));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    // Both substitutions have to run before FcFontMatch, which expects a completed pattern. The
    // match is the closest font installed, so it can be another family.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match) {
        face = cairo_ft_font_face_create_for_pattern(match);
        FcPatternDestroy(match);
    } else {
        face = cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL,
                                          bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    }
    return face;
}

// Every text of the skin is drawn with these options, so that the glyphs do
// not depend on the desktop's font settings.
void applyFontOptions(cairo_t* cr) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    // Without metric hinting, advances stay fractional and widths scale smoothly while text()
    // shrinks a caption.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

}  // namespace

// The on cell lies directly below the off cell: x = 20, w = 30, h = 16 gives y = 0 for off and y =
// 16 for on.
Box cellBox(double x, double w, double h, bool on) { return Box{x, on ? h : 0.0, w, h}; }

// The context holds its own reference to the surface; the caller keeps and must still release its
// own.
Painter::Painter(cairo_surface_t* surface) : context(cairo_create(surface)) {
    applyFontOptions(context);
}

Painter::~Painter() { cairo_destroy(context); }

void Painter::colour(const Rgb& c) { cairo_set_source_rgb(context, c.r, c.g, c.b); }

void Painter::fill(const Box& box, const Rgb& c) {
    colour(c);
    cairo_rectangle(context, box.x, box.y, box.w, box.h);
    cairo_fill(context);
}

void Painter::frame(const Box& box, const Rgb& c, double width) {
    colour(c);
    cairo_set_line_width(context, width);
    // A stroke is centred on its path, so the path is inset by half the width to keep the frame
    // inside the box. With x = 10, w = 20 and width 1 it runs from 10.5 to 29.5 and covers columns
    // 10 to 29.
    cairo_rectangle(context, box.x + width / 2, box.y + width / 2, box.w - width, box.h - width);
    cairo_stroke(context);
}

void Painter::line(double x0, double y0, double x1, double y1, const Rgb& c, double width) {
    colour(c);
    cairo_set_line_width(context, width);
    cairo_move_to(context, x0, y0);
    cairo_line_to(context, x1, y1);
    cairo_stroke(context);
}

void Painter::buttonFace(const Box& box, bool on) {
    fill(box, on ? palette::buttonOn : palette::buttonOff);
    // The highlight fills the second pixel row and stops one pixel short at both sides, so the
    // edge drawn next does not cover it.
    line(box.x + 1, box.y + 1.5, box.right() - 1, box.y + 1.5,
         on ? palette::buttonOnHighlight : palette::buttonOffHighlight);
    frame(box, on ? palette::buttonOnEdge : palette::buttonOffEdge);
}

void Painter::font(double size, bool bold) {
    cairo_set_font_face(context, findFace(bold));
    cairo_set_font_size(context, size);
}

// Returns the advance, not the ink width, and leaves the measured font set on the context.
double Painter::textWidth(const std::string& s, double size, bool bold) {
    font(size, bold);
    cairo_text_extents_t extents;
    cairo_text_extents(context, s.c_str(), &extents);
    return extents.x_advance;
}

Ink Painter::text(const std::string& s, const Box& box, const Rgb& c, double size, bool bold,
                  Align align, double maxWidth) {
    const double limit = maxWidth > 0 ? maxWidth : 1e9;
    while (size > 5.0 && textWidth(s, size, bold) > limit) {
        size -= 0.25;
    }
    // Needed even after the loop: when size reaches 5.0 the loop ends before measuring it, and the
    // context still holds 5.25. Text still too wide at that size is drawn past the limit.
    font(size, bold);
    cairo_text_extents_t extents;
    cairo_text_extents(context, s.c_str(), &extents);
    cairo_text_extents_t capitals;
    // Centring on the height of H instead of the text's own extents gives captions in equal boxes
    // the same baseline, with or without descenders.
    cairo_text_extents(context, "H", &capitals);
    double x = box.x;
    if (align == Align::centre) {
        x = box.centreX() - extents.x_advance / 2;
    } else if (align == Align::right) {
        x = box.right() - extents.x_advance;
    }
    // Whole-pixel origins let inkOf repeat the drawing at a shifted place with identical
    // antialiasing. A centre of 44 and capitals 7 high give 47.5, rounded to 48.
    const double baseline = std::round(box.centreY() + capitals.height / 2);
    x = std::round(x);
    colour(c);
    cairo_move_to(context, x, baseline);
    cairo_show_text(context, s.c_str());
    return inkOf(s, x, baseline);
}

Ink Painter::inkOf(const std::string& s, double x, double baseline) {
    // The same glyphs at the same place in the pixel grid, on a mask just
    // larger than their outlines.
    cairo_text_extents_t extents;
    cairo_text_extents(context, s.c_str(), &extents);
    // The extra pixels leave room for antialiased edges. Outlines from 10.6 to 30.9 get a mask of
    // columns 8 to 33.
    const int left = static_cast<int>(std::floor(x + extents.x_bearing)) - 2;
    const int top = static_cast<int>(std::floor(baseline + extents.y_bearing)) - 2;
    const int width = static_cast<int>(std::ceil(extents.width)) + 5;
    const int height = static_cast<int>(std::ceil(extents.height)) + 5;
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    cairo_t* cr = cairo_create(mask);
    applyFontOptions(cr);
    // Face and matrix are copied from the main context, so text() must call this while its final
    // font is still set.
    cairo_set_font_face(cr, cairo_get_font_face(context));
    cairo_matrix_t matrix;
    cairo_get_font_matrix(context, &matrix);
    cairo_set_font_matrix(cr, &matrix);
    cairo_move_to(cr, x - left, baseline - top);
    cairo_show_text(cr, s.c_str());
    cairo_destroy(cr);
    // Pending drawing must be flushed before the pixels are read directly. Rows are stride bytes
    // apart, which can be more than width.
    cairo_surface_flush(mask);
    const unsigned char* data = cairo_image_surface_get_data(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    Ink ink{0, 0, -1, -1};
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            if (data[row * stride + column] == 0) {
                continue;
            }
            // The first inked pixel seeds all four edges; taking the minimum against the initial 0
            // would pin left and top there. If no pixel is inked, as with spaces, the result stays
            // empty.
            if (ink.empty()) {
                ink = Ink{left + column, top + row, left + column, top + row};
            }
            ink.left = std::min(ink.left, left + column);
            ink.right = std::max(ink.right, left + column);
            ink.top = std::min(ink.top, top + row);
            ink.bottom = std::max(ink.bottom, top + row);
        }
    }
    cairo_surface_destroy(mask);
    return ink;
}
