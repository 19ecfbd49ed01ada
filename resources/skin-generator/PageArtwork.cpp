/*
 * Paints the two page backgrounds and the about picture onto new image surfaces, which the caller
 * then owns and must destroy. Both pages start from the same base, a panel fill plus the fixed
 * strip, and then add the sections and labels of their own layout. Layers are painted back to
 * front, so fills and recesses have to come before the text that lies on them. Labels are checked
 * against their panel as they are drawn, and failures add up in one counter shared by both pages.
 */
#include "PageArtwork.h"

#include <cmath>
#include <string>

#include "LabelMargins.h"
#include "PanelLayout.h"

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double titleSize = 9.0;

void drawSections(Painter& p, const PageLayout& page) {
    for (const Section& section : page.sections) {
        const Box& box = section.box;
        // The header fill comes before the frame, since it covers the full width of the box and
        // would otherwise paint over the top and side border lines.
        p.fill(Box{box.x, box.y, box.w, sectionHeaderHeight}, palette::header);
        p.frame(box, palette::panelLine);
        // The half pixel centres a one-pixel line on a pixel row, so it fills that row instead of
        // blurring over two.
        p.line(box.x, box.y + sectionHeaderHeight + 0.5, box.right(),
               box.y + sectionHeaderHeight + 0.5, palette::panelLine);
        p.text(
            section.title,
            Box{section.titleLeft, box.y, box.right() - section.titleLeft - 3, sectionHeaderHeight},
            palette::title, titleSize, true, Align::left, box.right() - section.titleLeft - 4);
    }
    for (const Box& d : page.dividersH) {
        p.line(d.x, d.y + 0.5, d.x + d.w, d.y + 0.5, palette::panelLine);
    }
    for (const Box& d : page.dividersV) {
        p.line(d.x + 0.5, d.y, d.x + 0.5, d.y + d.h, palette::panelLine);
    }
}

// Labels that came too close to their panel's border while drawing.
int labelFaults = 0;

void drawLabels(Painter& p, const std::string& pageName, const PageLayout& page) {
    for (const LabelPlace& label : page.labels) {
        // The label's box width is also the limit for shrinking, so the ink checked next is that
        // of the size really drawn.
        const Ink ink =
            p.text(label.text, label.box, label.colour, label.size, true, label.align, label.box.w);
        if (!labelKeepsClear(pageName, page, label, ink)) {
            ++labelFaults;
        }
    }
}

// A dark recess one pixel around a display.
void recess(Painter& p, double left, double top, double right, double bottom) {
    // Right and bottom are exclusive. For 13, 278, 33, 291 the box starts at 11, 276 and measures
    // 24 by 17: the edge takes columns 11 and 34, and the dark ring shows in 12 and 33.
    p.fill(Box{left - 2, top - 2, right - left + 4, bottom - top + 4}, palette::recess);
    p.frame(Box{left - 2, top - 2, right - left + 4, bottom - top + 4}, palette::buttonOffEdge);
}

void drawFixedStrip(Painter& p, const std::string& pageName) {
    p.line(4, stripTop - 0.5, frameWidth - 4, stripTop - 0.5, palette::panelLine);
    const PageLayout strip = fixedStripLayout();
    for (const Group& group : strip.groups) {
        p.frame(group.box, palette::panelLine);
    }
    // The two status lines and the program-name field.
    recess(p, 401, 263, 557, 305);
    recess(p, 13, 278, 33, 291);
    recess(p, 310, 278, 340, 291);
    // The about area: a click on the name shows the about picture.
    p.text("QUORVEL 2", Box{584, 268, 126, 15}, palette::title, 12.0, true, Align::centre, 122);
    drawLabels(p, pageName, strip);
}

// The Painter here releases only its drawing context on return; the surface lives on, and the page
// functions open a second Painter on it.
cairo_surface_t* newPage(const std::string& pageName) {
    cairo_surface_t* image =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, frameWidth, frameHeight);
    Painter p(image);
    p.fill(Box{0, 0, double(frameWidth), double(frameHeight)}, palette::panel);
    drawFixedStrip(p, pageName);
    return image;
}

}  // namespace

cairo_surface_t* drawMainPage() {
    const std::string name = "main page";
    cairo_surface_t* image = newPage(name);
    Painter p(image);
    const PageLayout page = mainPageLayout();
    drawSections(p, page);
    drawLabels(p, name, page);
    return image;
}

cairo_surface_t* drawModulationPage() {
    const std::string name = "modulation page";
    cairo_surface_t* image = newPage(name);
    Painter p(image);
    const PageLayout page = modulationPageLayout();
    drawSections(p, page);
    // These recesses must follow drawSections, whose header fills could cover them, and precede
    // the labels.
    recess(p, 13, 41, 33, 54);
    recess(p, 13, 123, 33, 136);
    drawLabels(p, name, page);
    return image;
}

// The running total is never reset, so it is complete only once both pages are drawn. A strip
// label that fails counts once for each page drawn.
int labelFaultCount() { return labelFaults; }

cairo_surface_t* drawAboutPicture() {
    constexpr int width = 186;
    constexpr int height = 142;
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    Painter p(image);
    cairo_t* cr = p.cr();
    p.fill(Box{0, 0, width, height}, palette::header);
    p.frame(Box{0, 0, width, height}, palette::skinFont, 2.0);
    p.frame(Box{4, 4, width - 8, height - 8}, palette::panelLine);
    p.text("QUORVEL 2", Box{0, 14, width, 24}, palette::title, 20.0, true);
    p.text("Polyphonic Synthesizer", Box{0, 38, width, 12}, palette::label, 9.5, false);

    // A saw turning into a sine across the picture.
    const Box wave{18, 58, width - 36, 36};
    p.fill(Box{wave.x - 4, wave.y - 4, wave.w + 8, wave.h + 8}, palette::digitBack);
    // The colour and line width are set after the fill, because fill changes the context's source
    // colour and the earlier frames left their own width.
    p.colour(palette::skinFont);
    cairo_set_line_width(cr, 1.5);
    constexpr int steps = 300;
    // Both ends are included, so 301 points, half a pixel apart, reach the right edge of the
    // 150-pixel wave.
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        const double phase = std::fmod(t * 4.0, 1.0);
        const double saw = 1.0 - 2.0 * phase;
        // The quarter-turn offset makes the sine peak where each of the four saw periods starts,
        // so the blend keeps its peaks in place. At t = 0.125 the saw is 0 and the sine -1, which
        // gives y = -0.125.
        const double sine = std::sin(2 * pi * t * 4.0 + pi / 2);
        const double y = (1 - t) * saw + t * sine;
        const double x = wave.x + t * wave.w;
        // Dividing by 2.2 instead of 2 leaves room for the line's thickness: the peaks lie about
        // 16.4 pixels from the centre of a box 36 high.
        const double py = wave.centreY() - y * wave.h / 2.2;
        if (i == 0) {
            cairo_move_to(cr, x, py);
        } else {
            cairo_line_to(cr, x, py);
        }
    }
    cairo_stroke(cr);

    p.text("Version 2.0", Box{0, 104, width, 12}, palette::label, 9.0, true);
    p.text("VST 2 instrument for Linux", Box{0, 118, width, 12}, palette::labelDim, 8.0, false);
    return image;
}
