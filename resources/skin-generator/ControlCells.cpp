/*
 * Draws the skin's controls as cairo images. Each draw function creates an image filled with a
 * background colour, paints on it through a Painter and returns the surface, which the caller then
 * owns and must destroy. Most buttons go through captionCells or pictureCells, which set the cells
 * side by side with the off row above the on row; the rockers stack three rows, and the knob and
 * the digits stack one frame per value. Cell order and pixel positions are fixed here, so whatever
 * cuts the images up has to agree with them.
 */
#include "ControlCells.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Painter.h"

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double captionSize = 7.5;

// RGB24 has no alpha channel and a new cairo image starts out black, so the whole area is painted
// first. Pixels that no later drawing covers keep this background.
cairo_surface_t* newImage(int width, int height, const Rgb& background = palette::panel) {
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    Painter p(image);
    p.fill(Box{0, 0, double(width), double(height)}, background);
    return image;
}

Rgb ink(bool on) { return on ? palette::buttonOnInk : palette::buttonOffInk; }

// A row of two-state cells with captions: each cell's off image above its on
// image.
cairo_surface_t* captionCells(const std::vector<std::string>& captions,
                              const std::vector<int>& widths, int height) {
    // widths needs an entry for each caption, as both are read with the same index. Widths 42, 48
    // and 36 with height 12 give a 126 x 24 image with cells at x 0, 42 and 90.
    int total = 0;
    for (int w : widths) {
        total += w;
    }
    cairo_surface_t* image = newImage(total, 2 * height);
    Painter p(image);
    for (int on = 0; on < 2; ++on) {
        // Starts again at the left edge for the second row, so both states of a cell share the
        // same columns.
        int x = 0;
        for (std::size_t i = 0; i < captions.size(); ++i) {
            const Box cell = cellBox(x, widths[i], height, on != 0);
            p.buttonFace(cell, on != 0);
            p.text(captions[i], Box{cell.x, cell.y + 0.5, cell.w, cell.h}, ink(on != 0),
                   captionSize, true, Align::centre, cell.w - 3);
            x += widths[i];
        }
    }
    return image;
}

cairo_surface_t* equalCaptionCells(const std::vector<std::string>& captions, int width,
                                   int height) {
    // The parentheses make a vector of captions.size() copies of width.
    return captionCells(captions, std::vector<int>(captions.size(), width), height);
}

// Cells with a drawn picture: draw(painter, cell box, on).
cairo_surface_t* pictureCells(int count, int width, int height,
                              const std::function<void(Painter&, int, const Box&, bool)>& draw) {
    // Six cells of 15 x 12 give a 90 x 24 image; cell i starts at x = 15 * i in both rows.
    cairo_surface_t* image = newImage(count * width, 2 * height);
    Painter p(image);
    for (int on = 0; on < 2; ++on) {
        for (int i = 0; i < count; ++i) {
            const Box cell = cellBox(i * width, width, height, on != 0);
            p.buttonFace(cell, on != 0);
            draw(p, i, cell, on != 0);
        }
    }
    return image;
}

// Strokes y = f(t) for t in 0..1 inside box (f in 0..1, upwards).
void plot(Painter& p, const Box& box, const Rgb& c, const std::function<double(double)>& f,
          double width = 1.2, int steps = 48) {
    // steps segments need steps + 1 points, so the loop includes both ends, t = 0 and t = 1.
    // Cairo's y grows downwards, hence the subtraction from the bottom edge. f isn't clamped: a
    // value outside 0..1 would draw outside the box.
    cairo_t* cr = p.cr();
    p.colour(c);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        const double x = box.x + t * box.w;
        const double y = box.bottom() - f(t) * box.h;
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_stroke(cr);
}

// Draws a polyline of points given in box units (0..1, y upwards).
void polyline(Painter& p, const Box& box, const Rgb& c,
              const std::vector<std::pair<double, double>>& points, double width = 1.2) {
    cairo_t* cr = p.cr();
    p.colour(c);
    cairo_set_line_width(cr, width);
    // Mitred joins keep the corners of the waveform pictures pointed, where plot rounds its joins
    // to look smooth. Two points with the same x give a vertical edge.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double x = box.x + points[i].first * box.w;
        const double y = box.bottom() - points[i].second * box.h;
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_stroke(cr);
}

void triangle(Painter& p, double cx, double cy, double size, bool pointsLeft, const Rgb& c) {
    cairo_t* cr = p.cr();
    p.colour(c);
    // The triangle is size high and 0.8 * size wide, centred on cx. Size 5 puts the tip 2 pixels
    // to one side of cx and the base 2 pixels to the other.
    const double half = size / 2;
    const double tip = pointsLeft ? cx - half * 0.8 : cx + half * 0.8;
    const double base = pointsLeft ? cx + half * 0.8 : cx - half * 0.8;
    cairo_move_to(cr, tip, cy);
    cairo_line_to(cr, base, cy - half);
    cairo_line_to(cr, base, cy + half);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// Arrows in a 9 x 9 half of a switch: one or two triangles.
void arrows(Painter& p, const Box& half, bool pointsLeft, bool twice, const Rgb& c) {
    // The two centres are 3.4 pixels apart and each triangle is 4 wide, so they overlap slightly
    // and the pair takes up 7.4 of the 9 pixels.
    if (twice) {
        triangle(p, half.centreX() - 1.7, half.centreY(), 5, pointsLeft, c);
        triangle(p, half.centreX() + 1.7, half.centreY(), 5, pointsLeft, c);
    } else {
        triangle(p, half.centreX(), half.centreY(), 5, pointsLeft, c);
    }
}

// A switch of two 9-pixel halves in three images of 9 rows: minus pressed,
// rest, plus pressed.
void rockerImages(Painter& p, double x, bool leftTwice, bool leftPointsLeft, bool rightTwice,
                  bool rightPointsLeft) {
    for (int image = 0; image < 3; ++image) {
        const double y = image * 9.0;
        // Image 0 presses the left half, image 2 the right half and image 1 neither; the two are
        // never down together. Face and arrow colour follow the same flag.
        const bool leftDown = image == 0;
        const bool rightDown = image == 2;
        const Box left{x, y, 9, 9};
        const Box right{x + 9, y, 9, 9};
        p.buttonFace(left, leftDown);
        p.buttonFace(right, rightDown);
        arrows(p, left, leftPointsLeft, leftTwice, ink(leftDown));
        arrows(p, right, rightPointsLeft, rightTwice, ink(rightDown));
    }
}

}  // namespace

// The strip is 22 pixels wide and 22 * 128 = 2816 high, with the lowest value at the top. The
// variant changes the colours only, so both strips have the same geometry.
cairo_surface_t* drawKnobStrip(bool variantB) {
    constexpr int frames = 128;
    constexpr int size = 22;
    cairo_surface_t* image = newImage(size, size * frames);
    Painter p(image);
    cairo_t* cr = p.cr();
    const Rgb arc = variantB ? palette::knobArcB : palette::knobArcA;
    const Rgb cap = variantB ? palette::knobCapB : palette::knobCapA;
    const Rgb capEdge = variantB ? palette::knobCapEdgeB : palette::knobCapEdgeA;
    const Rgb pointer = variantB ? palette::knobPointerB : palette::knobPointerA;
    const double start = 0.75 * pi;  // lower left (cairo angles run clockwise)
    const double sweep = 1.5 * pi;
    for (int frame = 0; frame < frames; ++frame) {
        // Divides by 127, not 128, so that the last frame reaches exactly 1.0. The pointer then
        // runs from 135 to 405 degrees, lower left over the top to lower right. Frame 64 is 0.504,
        // about 271 degrees, just past straight up.
        const double value = double(frame) / (frames - 1);
        const double cx = 11.0;
        const double cy = frame * size + 11.0;
        const double angle = start + value * sweep;
        p.colour(palette::knobWell);
        cairo_arc(cr, cx, cy, 10.6, 0, 2 * pi);
        cairo_fill(cr);
        // The pointer at the end of the loop body leaves a round cap set. Without this reset, the
        // arcs from the second frame on would run past their ends.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_set_line_width(cr, 2.0);
        p.colour(palette::knobTrack);
        cairo_arc(cr, cx, cy, 9.0, start, start + sweep);
        cairo_stroke(cr);
        p.colour(arc);
        // The lower limit keeps a sliver lit at value 0, where the arc would otherwise have no
        // length. A frame adds about 0.037 radians, so frames 0 to 2 show the same arc and only
        // the pointer moves.
        cairo_arc(cr, cx, cy, 9.0, start, std::max(angle, start + 0.08));
        cairo_stroke(cr);
        // The inner circle sits up and to the left of the centre, which puts the highlight there.
        // The lighter colour is capped at 1.0, the top of cairo's colour range.
        cairo_pattern_t* shade = cairo_pattern_create_radial(cx - 2, cy - 2.5, 0.5, cx, cy, 7);
        cairo_pattern_add_color_stop_rgb(shade, 0, std::min(1.0, cap.r + 0.16),
                                         std::min(1.0, cap.g + 0.16), std::min(1.0, cap.b + 0.16));
        cairo_pattern_add_color_stop_rgb(shade, 1, cap.r, cap.g, cap.b);
        cairo_set_source(cr, shade);
        cairo_arc(cr, cx, cy, 6.6, 0, 2 * pi);
        // Keeps the circle as the current path, so that the stroke below draws the cap's edge
        // along it. A plain fill would clear the path and leave nothing to stroke.
        cairo_fill_preserve(cr);
        // The context holds its own reference to the pattern, so this one can be dropped while the
        // pattern is still the source. Leaving it out would leak one pattern per frame.
        cairo_pattern_destroy(shade);
        p.colour(capEdge);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
        p.colour(pointer);
        cairo_set_line_width(cr, 1.8);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // Uses the same angle as the arc, so from frame 3 on the pointer aims at the arc's end. It
        // runs from 1.5 to 6 pixels off the centre.
        cairo_move_to(cr, cx + 1.5 * std::cos(angle), cy + 1.5 * std::sin(angle));
        cairo_line_to(cr, cx + 6.0 * std::cos(angle), cy + 6.0 * std::sin(angle));
        cairo_stroke(cr);
    }
    return image;
}

cairo_surface_t* drawDigits() {
    // Seven segments: a top, b upper right, c lower right, d bottom,
    // e lower left, f upper left, g middle.
    static const char* const lit[10] = {"abcdef", "bc",     "abdeg", "abcdg",   "bcfg",
                                        "acdfg",  "acdefg", "abc",   "abcdefg", "abcdfg"};
    cairo_surface_t* image = newImage(10, 130, palette::digitBack);
    Painter p(image);
    cairo_t* cr = p.cr();
    const double left = 2.5, right = 7.5, top = 1.8, middle = 6.5, bottom = 11.2;
    struct Segment {
        char name;
        double x0, y0, x1, y1;
    };
    // The ends are drawn in by 0.7 or 0.9 pixels, so that segments meeting at a corner don't share
    // an end point. Coordinates are for the top digit; the loop adds 13 rows per digit.
    const Segment segments[] = {
        {'a', left + 0.9, top, right - 0.9, top},
        {'b', right, top + 0.9, right, middle - 0.7},
        {'c', right, middle + 0.7, right, bottom - 0.9},
        {'d', left + 0.9, bottom, right - 0.9, bottom},
        {'e', left, middle + 0.7, left, bottom - 0.9},
        {'f', left, top + 0.9, left, middle - 0.7},
        {'g', left + 0.9, middle, right - 0.9, middle},
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 1.6);
    for (int digit = 0; digit < 10; ++digit) {
        const double y = digit * 13.0;
        for (const Segment& s : segments) {
            // Unlit segments are drawn as well, in the dim colour, as on a real display. Digit 4
            // lights b, c, f and g and leaves a, d and e dim. Each segment has a stroke of its own
            // because a stroke has a single colour.
            const bool on = std::string(lit[digit]).find(s.name) != std::string::npos;
            p.colour(on ? palette::digitLit : palette::digitUnlit);
            cairo_move_to(cr, s.x0, y + s.y0);
            cairo_line_to(cr, s.x1, y + s.y1);
            cairo_stroke(cr);
        }
    }
    return image;
}

cairo_surface_t* drawPlusMinusSwitch() {
    cairo_surface_t* image = newImage(18, 27);
    Painter p(image);
    // One arrow per half, the left one pointing left for minus and the right one pointing right
    // for plus.
    rockerImages(p, 0, false, true, false, false);
    return image;
}

cairo_surface_t* drawProgramStepSwitches() {
    cairo_surface_t* image = newImage(36, 27);
    Painter p(image);
    // Two separate rockers side by side, each 18 wide with its own three images. In the first,
    // both halves point left; in the second, both point right.
    rockerImages(p, 0, true, true, false, true);     // << and <
    rockerImages(p, 18, false, false, true, false);  // > and >>
    return image;
}

cairo_surface_t* drawPowerSwitch() {
    return pictureCells(1, 16, 12, [](Painter& p, int, const Box& cell, bool on) {
        cairo_t* cr = p.cr();
        const double cx = cell.centreX();
        const double cy = cell.centreY();
        // The glow goes down first so that the lamp covers its middle. Its alpha falls to 0 at
        // radius 6, where the filled circle ends, so no rim shows.
        if (on) {
            cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0.5, cx, cy, 6);
            cairo_pattern_add_color_stop_rgba(glow, 0, 1.0, 0.6, 0.3, 0.9);
            cairo_pattern_add_color_stop_rgba(glow, 1, 1.0, 0.4, 0.1, 0.0);
            cairo_set_source(cr, glow);
            cairo_arc(cr, cx, cy, 6, 0, 2 * pi);
            cairo_fill(cr);
            cairo_pattern_destroy(glow);
        }
        p.colour(on ? palette::ledOn : palette::ledOff);
        cairo_arc(cr, cx, cy, 2.6, 0, 2 * pi);
        cairo_fill_preserve(cr);
        p.colour(on ? palette::buttonOnEdge : palette::buttonOffEdge);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    });
}

cairo_surface_t* drawTabsAndMenuButton() {
    // 126 x 24 pixels. The cells differ in width, so a cell's x can't be worked out from its index
    // alone: they start at 0, 42 and 90.
    cairo_surface_t* image = captionCells({"PARAM", "CONTROL", "MENU"}, {42, 48, 36}, 12);
    return image;
}

cairo_surface_t* drawBankButtons() { return equalCaptionCells({"A", "B", "C", "D"}, 12, 12); }

cairo_surface_t* drawCopyPasteButtons() { return equalCaptionCells({"COPY", "PASTE"}, 32, 12); }

cairo_surface_t* drawUnisonLegatoButtons() {
    return equalCaptionCells({"UNISON", "LEGATO"}, 36, 12);
}

cairo_surface_t* drawWaveformButtons() {
    // The pictures follow the bit order of kLfoWaveformNames: sine, triangle, sawtooth, square,
    // sample and hold, random.
    return pictureCells(6, 15, 12, [](Painter& p, int i, const Box& cell, bool on) {
        const Box area{cell.x + 2.5, cell.y + 3, cell.w - 5, cell.h - 6};
        const Rgb c = ink(on);
        switch (i) {
            case 0:
                // One full cycle, moved from -1..1 into the 0..1 that plot expects.
                plot(p, area, c, [](double t) { return 0.5 + 0.5 * std::sin(2 * pi * t); });
                break;
            case 1:
                polyline(p, area, c, {{0, 0}, {0.5, 1}, {1, 0}});
                break;
            case 2:
                // Two periods, each a ramp up followed by a vertical drop.
                polyline(p, area, c, {{0, 0}, {0.5, 1}, {0.5, 0}, {1, 1}, {1, 0}});
                break;
            case 3:
                polyline(p, area, c, {{0, 0}, {0, 1}, {0.5, 1}, {0.5, 0}, {1, 0}, {1, 1}});
                break;
            case 4:  // stepped random (sample and hold)
                polyline(p, area, c,
                         {{0, 0.3},
                          {0.25, 0.3},
                          {0.25, 0.9},
                          {0.5, 0.9},
                          {0.5, 0.0},
                          {0.75, 0.0},
                          {0.75, 0.6},
                          {1, 0.6}});
                break;
            default:  // smooth random
                // Two sines whose frequencies aren't whole numbers of cycles, so the curve doesn't
                // look periodic. The amplitudes 0.32 and 0.18 add up to 0.5, which keeps it inside
                // 0..1. It is a fixed formula, so the off and on images show the same shape.
                plot(p, area, c, [](double t) {
                    return 0.5 + 0.32 * std::sin(2 * pi * 1.3 * t + 0.4) +
                           0.18 * std::sin(2 * pi * 3.1 * t + 1.7);
                });
                break;
        }
    });
}

// Low, middle and high, the order of the quality part of a kWaveformNames index.
cairo_surface_t* drawQualityButtons() { return equalCaptionCells({"L", "M", "H"}, 10, 12); }

cairo_surface_t* drawSyncButton() { return equalCaptionCells({"SYNC"}, 30, 12); }

cairo_surface_t* drawFilterFamilyButtons() {
    return equalCaptionCells({"LP", "HP", "BP", "BR"}, 30, 12);
}

cairo_surface_t* drawFilterSlopeButtons() {
    // Lowpass and highpass: 6, 12, 18, 24 dB in four cells each; band pass
    // and band reject: a 12 and a 24 picture, each spanning two cells.
    struct Picture {
        int x;
        int w;
        const char* caption;
    };
    std::vector<Picture> pictures;
    const char* steep[4] = {"6", "12", "18", "24"};
    // Each family owns a block 60 pixels wide, in the order of drawFilterFamilyButtons. Family 1
    // with i = 2 is the highpass 18 at x = 60 + 30 = 90; family 3 has its two pictures at 180 and
    // 210. Together they cover the full 240 pixels.
    for (int family = 0; family < 2; ++family) {
        for (int i = 0; i < 4; ++i) {
            pictures.push_back({60 * family + 15 * i, 15, steep[i]});
        }
    }
    for (int family = 2; family < 4; ++family) {
        pictures.push_back({60 * family, 30, "12"});
        pictures.push_back({60 * family + 30, 30, "24"});
    }
    cairo_surface_t* image = newImage(240, 24);
    Painter p(image);
    for (int on = 0; on < 2; ++on) {
        for (const Picture& picture : pictures) {
            const Box cell = cellBox(picture.x, picture.w, 12, on != 0);
            p.buttonFace(cell, on != 0);
            p.text(picture.caption, Box{cell.x, cell.y + 0.5, cell.w, cell.h}, ink(on != 0),
                   captionSize, true, Align::centre, cell.w - 2);
        }
    }
    return image;
}

cairo_surface_t* drawSaturationCurveButtons() {
    // Transfer curves over an input of -3..3, wide enough that the flat
    // ends show at this size: hard clip with sharp corners and long flats,
    // a rounded knee, and a soft tanh that never flattens.
    return pictureCells(3, 12, 10, [](Painter& p, int i, const Box& cell, bool on) {
        const Box area{cell.x + 1.5, cell.y + 2, cell.w - 3, cell.h - 4};
        // Passes 96 steps, twice the default, which puts the samples 0.0625 apart in x. Coarser
        // sampling would visibly cut the corners of the hard clip.
        plot(
            p, area, ink(on),
            [i](double t) {
                const double x = (t - 0.5) * 6.0;
                double y;
                if (i == 0) {
                    // The gain of 1.8 reaches the limits at x = -0.56 and 0.56, so the slope fills
                    // less than a fifth of the width and the rest is flat.
                    y = std::max(-1.0, std::min(1.0, 1.8 * x));
                } else if (i == 1) {
                    // Nears 1 without reaching it: at x = 3 it gives about 0.96. The sign comes
                    // from the numerator, as the power is taken of the absolute value.
                    y = 1.8 * x / std::pow(1.0 + std::pow(std::abs(1.8 * x), 1.6), 1.0 / 1.6);
                } else {
                    // Divided by its own value at x = 3, so that the curve ends exactly at -1 and
                    // 1 and uses the full height.
                    y = std::tanh(0.75 * x) / std::tanh(0.75 * 3.0);
                }
                return 0.5 + 0.5 * y;
            },
            1.2, 96);
    });
}

cairo_surface_t* drawEnvelopeCurveButtons() {
    // Attack 1 fast, 2 linear, 3 slow; decay 1 linear, 2 middle, 3 fast.
    return pictureCells(6, 12, 10, [](Painter& p, int i, const Box& cell, bool on) {
        const Box area{cell.x + 2, cell.y + 2, cell.w - 4, cell.h - 4};
        // Pictures 0 to 2 rise from 0 to 1 and pictures 3 to 5 fall from 1 to 0. Halfway, at t =
        // 0.5, the attacks stand at 0.875, 0.5 and 0.125, and the decays at 0.5, 0.25 and about
        // 0.03.
        std::function<double(double)> f;
        switch (i) {
            case 0:
                f = [](double t) { return 1 - std::pow(1 - t, 3); };
                break;
            case 1:
                f = [](double t) { return t; };
                break;
            case 2:
                f = [](double t) { return std::pow(t, 3); };
                break;
            case 3:
                f = [](double t) { return 1 - t; };
                break;
            case 4:
                f = [](double t) { return std::pow(1 - t, 2); };
                break;
            default:
                f = [](double t) { return std::pow(1 - t, 5); };
                break;
        }
        plot(p, area, ink(on), f);
    });
}

cairo_surface_t* drawLfoModeButtons() {
    // Same order as the bits of a kLfoModeNames index: 1 mono, 2 trigger, 4 tempo sync.
    return equalCaptionCells({"MONO", "TRIG", "TEMPO"}, 30, 12);
}

cairo_surface_t* drawFeedbackRoutingButtons() {
    return pictureCells(2, 15, 12, [](Painter& p, int i, const Box& cell, bool on) {
        const Box area{cell.x + 4, cell.y + 2.5, cell.w - 8, cell.h - 5};
        // Picture 0 is two upright lines side by side, picture 1 two lines that cross. Each line
        // needs its own polyline call, because a single call would join them.
        if (i == 0) {
            polyline(p, area, ink(on), {{0, 1}, {0, 0}});
            polyline(p, area, ink(on), {{1, 1}, {1, 0}});
        } else {
            polyline(p, area, ink(on), {{0, 1}, {1, 0}});
            polyline(p, area, ink(on), {{1, 1}, {0, 0}});
        }
    });
}

cairo_surface_t* drawModSourceButtons() {
    // Same order as the source part of the oscillator connection index, ENV1 = 0 to LFO2 = 3.
    return equalCaptionCells({"ENV1", "ENV2", "LFO1", "LFO2"}, 24, 12);
}

cairo_surface_t* drawModTargetButtons() {
    // The first three follow the oscillator's target bits 1, 2 and 4. RES is a filter target and
    // comes last, so its cell position, 3, doesn't match its bit in kFilterConnectionNames, which
    // is 2.
    return equalCaptionCells({"FREQ", "PWM", "FM", "RES"}, 24, 12);
}
