#pragma once

// Drawing helpers of the skin generator on a cairo context: fills, bevelled
// cells, lines and text in Liberation Sans found through fontconfig.

#include <cairo.h>

#include <string>

#include "Palette.h"

struct Box {
    double x;
    double y;
    double w;
    double h;
    double right() const { return x + w; }
    double bottom() const { return y + h; }
    double centreX() const { return x + w / 2; }
    double centreY() const { return y + h / 2; }
};

enum class Align { left, centre, right };

// The pixels a text's ink touches, however faintly: columns left..right and
// rows top..bottom, both inclusive. A text without ink has right < left.
struct Ink {
    int left;
    int top;
    int right;
    int bottom;
    bool empty() const { return right < left; }
};

class Painter {
public:
    explicit Painter(cairo_surface_t* surface);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    cairo_t* cr() const { return context; }

    void colour(const Rgb& c);
    void fill(const Box& box, const Rgb& c);
    void frame(const Box& box, const Rgb& c, double width = 1.0);
    void line(double x0, double y0, double x1, double y1, const Rgb& c, double width = 1.0);

    // A button face: flat fill, dark edge, a highlight along the top.
    void buttonFace(const Box& box, bool on);

    // Text of the given em size (bold or regular), aligned in box
    // horizontally and centred on its capitals vertically. A text wider than
    // maxWidth (when given) is drawn smaller, down to 5 px. Returns the pixels
    // its ink touches (without a translation of the context).
    Ink text(const std::string& s, const Box& box, const Rgb& c, double size, bool bold = true,
             Align align = Align::centre, double maxWidth = 0);
    double textWidth(const std::string& s, double size, bool bold = true);

private:
    void font(double size, bool bold);
    // The ink of s drawn in the current font with its origin at (x, baseline),
    // both whole pixels.
    Ink inkOf(const std::string& s, double x, double baseline);
    cairo_t* context;
};

// The cell of a button bitmap: column x of width w, row 0 (off) or 1 (on).
Box cellBox(double x, double w, double h, bool on);
