/*
 * Wraps a cairo context for one surface and offers the fills, frames, lines and fitted text that
 * the skin images are built from. Each drawing call sets the colour, line width or font it needs,
 * so calls do not depend on what ran before them, but they leave those settings behind for code
 * that draws through cr(). Text goes through findFace, which looks a font up once per weight and
 * shares it between Painters.
 */
#include "Painter.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>

namespace {

cairo_font_face_t* findFace(bool bold) {
    static cairo_font_face_t* faces[2] = {nullptr, nullptr};
    // A reference into the static array, so assigning face below fills the cache. The faces are
    // kept for the life of the process and callers must not destroy them.
    cairo_font_face_t*& face = faces[bold ? 1 : 0];
    if (face) {
        return face;
    }
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("Liberation Sans"));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    // Both substitutions have to run before FcFontMatch, which expects a pattern completed with
    // the configured rules and defaults.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match) {
        face = cairo_ft_font_face_create_for_pattern(match);
        FcPatternDestroy(match);
    } else {
        // With no match at all, cairo's built-in font selection stands in, so the function still
        // has a face to return.
        face = cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL,
                                          bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    }
    return face;
}

}  // namespace

// x is in pixels, not a cell index. A cell 12 high lies at y 0 when off and at y 12 when on.
Box cellBox(double x, double w, double h, bool on) { return Box{x, on ? h : 0.0, w, h}; }

// The context holds its own reference to the surface. Destroying the Painter drops that one, and
// the surface stays with whoever created it.
Painter::Painter(cairo_surface_t* surface) : context(cairo_create(surface)) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    // Unrounded advances let the measured width follow the quarter-pixel size steps that text uses
    // for fitting.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(context, options);
    cairo_font_options_destroy(options);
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
    // A stroke straddles its path, so the path is moved in by half the width to keep the whole
    // line inside the box. At width 1 it also lands on whole pixels.
    cairo_rectangle(context, box.x + width / 2, box.y + width / 2, box.w - width, box.h - width);
    cairo_stroke(context);
}

// The coordinates are the middle of the stroke and are not adjusted, so a caller wanting a crisp
// one-pixel line passes a half, such as 24.5.
void Painter::line(double x0, double y0, double x1, double y1, const Rgb& c, double width) {
    colour(c);
    cairo_set_line_width(context, width);
    cairo_move_to(context, x0, y0);
    cairo_line_to(context, x1, y1);
    cairo_stroke(context);
}

void Painter::buttonFace(const Box& box, bool on) {
    fill(box, on ? palette::buttonOn : palette::buttonOff);
    line(box.x + 1, box.y + 1.5, box.right() - 1, box.y + 1.5,
         on ? palette::buttonOnHighlight : palette::buttonOffHighlight);
    // Drawn last so that the edge covers the border of the fill; the highlight sits in the row
    // just inside it.
    frame(box, on ? palette::buttonOnEdge : palette::buttonOffEdge);
}

void Painter::font(double size, bool bold) {
    cairo_set_font_face(context, findFace(bold));
    cairo_set_font_size(context, size);
}

double Painter::textWidth(const std::string& s, double size, bool bold) {
    font(size, bold);
    cairo_text_extents_t extents;
    cairo_text_extents(context, s.c_str(), &extents);
    return extents.x_advance;
}

void Painter::text(const std::string& s, const Box& box, const Rgb& c, double size, bool bold,
                   Align align, double maxWidth) {
    const double limit = maxWidth > 0 ? maxWidth : 1e9;
    // Size drops by 0.25 until the text fits or reaches 5. A 7.5 caption can take ten steps; if it
    // is still too wide at 5.0 it is drawn overlong rather than cut.
    while (size > 5.0 && textWidth(s, size, bold) > limit) {
        size -= 0.25;
    }
    // Needed even after the loop, which never sets the font when the starting size is 5 or less.
    font(size, bold);
    cairo_text_extents_t extents;
    cairo_text_extents(context, s.c_str(), &extents);
    cairo_text_extents_t capitals;
    // The height of a capital H, not of the string itself, sets the baseline, so captions with and
    // without descenders line up.
    cairo_text_extents(context, "H", &capitals);
    double x = box.x;
    if (align == Align::centre) {
        x = box.centreX() - extents.x_advance / 2;
    } else if (align == Align::right) {
        x = box.right() - extents.x_advance;
    }
    // Rounding puts the baseline on a whole pixel row.
    const double baseline = std::round(box.centreY() + capitals.height / 2);
    colour(c);
    cairo_move_to(context, std::round(x), baseline);
    cairo_show_text(context, s.c_str());
}
