/*
 * Composes one tall picture from the skin bitmaps: the main page, the modulation page below it,
 * and the about picture at the bottom. For each page the background is copied first, then the
 * controls from its layout table, then the strip, since later copies cover earlier ones. The
 * helpers take page coordinates and a vertical offset, and each restores the cairo state it
 * changes. A bitmap id absent from the map makes at() throw.
 */
#include "Preview.h"

#include <string>

#include "PanelLayout.h"

namespace {

// Copies w x h pixels from (sx, sy) of a bitmap to (x, y).
void blit(cairo_t* cr, cairo_surface_t* source, double x, double y, double w, double h, double sx,
          double sy) {
    // Cairo clips only ever shrink, so without the save and restore the next blit would be cut to
    // this rectangle too.
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    // Places the bitmap's origin so that its pixel (sx, sy) lands on (x, y); the clip hides the
    // rest of the sheet.
    cairo_set_source_surface(cr, source, x - sx, y - sy);
    cairo_paint(cr);
    cairo_restore(cr);
}

void digits(cairo_t* cr, cairo_surface_t* strip, double x, double y, const std::string& number) {
    for (std::size_t i = 0; i < number.size(); ++i) {
        // The strip stacks the digits 0 to 9, each 13 high, so '7' is read from y 91. Only decimal
        // digits are valid in number.
        blit(cr, strip, x + 10.0 * i, y, 10, 13, 0, 13.0 * (number[i] - '0'));
    }
}

// A text field as the editor's text views draw it: dark brown, black frame,
// amber text.
void field(Painter& p, const Box& box, const std::string& text, bool centred) {
    p.fill(box, palette::skinBack);
    p.frame(box, palette::skinFrame);
    p.text(text, Box{box.x + 2, box.y, box.w - 4, box.h}, palette::skinFont, 9.85, false,
           centred ? Align::centre : Align::left, box.w - 4);
}

void drawControls(Painter& p, const PageLayout& page,
                  const std::map<int, cairo_surface_t*>& bitmaps, double top) {
    cairo_t* cr = p.cr();
    cairo_save(cr);
    cairo_translate(cr, 0, top);
    for (const KnobPlace& knob : page.knobs) {
        // Gives each knob a repeatable but varied position among the 128 frames: (54, 43) gives
        // 937 % 128 = 41, read from y 902.
        const int frame = (knob.at.x * 7 + knob.at.y * 13) % 128;
        blit(cr, bitmaps.at(knob.variantB ? 132 : 131), knob.at.x, knob.at.y, 22, 22, 0,
             22.0 * frame);
    }
    for (const ButtonRun& run : page.buttons) {
        for (std::size_t i = 0; i < run.corners.size(); ++i) {
            bool lit = false;
            for (int index : run.lit) {
                lit = lit || index == static_cast<int>(i);
            }
            // Sheets hold the unlit row on top and the lit row one button height below it.
            blit(cr, bitmaps.at(run.bitmap), run.corners[i].x, run.corners[i].y, run.width,
                 run.height, run.cellOffsets[i], lit ? run.height : 0);
        }
    }
    for (const MenuPlace& menu : page.menus) {
        field(p, Box{double(menu.x), double(menu.y), double(menu.width), double(menu.height)},
              menu.text, menu.centred);
    }
    cairo_restore(cr);
}

void drawStripControls(Painter& p, const std::map<int, cairo_surface_t*>& bitmaps, double top) {
    cairo_t* cr = p.cr();
    drawControls(p, fixedStripLayout(), bitmaps, top);
    cairo_save(cr);
    cairo_translate(cr, 0, top);
    digits(cr, bitmaps.at(133), 13, 278, "08");
    digits(cr, bitmaps.at(133), 310, 278, "001");
    // The switch sheets stack three states of 9 pixels; y 9 picks the middle one.
    blit(cr, bitmaps.at(134), 14, 294, 18, 9, 0, 9);
    blit(cr, bitmaps.at(135), 307, 294, 18, 9, 0, 9);
    blit(cr, bitmaps.at(135), 325, 294, 18, 9, 18, 9);
    field(p, Box{401, 263, 156, 12}, "Quorvel 2", false);
    field(p, Box{401, 276, 156, 12}, "Version 2.0", false);
    field(p, Box{401, 293, 156, 12}, "InitProg", false);
    cairo_restore(cr);
}

}  // namespace

// The caller owns the returned surface and must destroy it.
cairo_surface_t* drawPreview(const std::map<int, cairo_surface_t*>& bitmaps) {
    constexpr int gap = 10;
    // 620 for the pages, 30 for gaps and 142 for the about picture make 792, with a gap left at
    // the bottom.
    const int height = 2 * frameHeight + 3 * gap + 142;
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, frameWidth, height);
    Painter p(image);
    cairo_t* cr = p.cr();
    p.fill(Box{0, 0, double(frameWidth), double(height)}, rgb(12, 10, 8));

    blit(cr, bitmaps.at(128), 0, 0, frameWidth, frameHeight, 0, 0);
    drawControls(p, mainPageLayout(), bitmaps, 0);
    drawStripControls(p, bitmaps, 0);

    const double second = frameHeight + gap;
    cairo_save(cr);
    cairo_translate(cr, 0, second);
    blit(cr, bitmaps.at(129), 0, 0, frameWidth, frameHeight, 0, 0);
    // The shift is undone here because drawControls applies its own; otherwise the controls would
    // land at 640 instead of 320.
    cairo_restore(cr);
    drawControls(p, modulationPageLayout(), bitmaps, second);
    drawStripControls(p, bitmaps, second);
    cairo_save(cr);
    cairo_translate(cr, 0, second);
    digits(cr, bitmaps.at(133), 13, 41, "00");
    digits(cr, bitmaps.at(133), 13, 123, "02");
    blit(cr, bitmaps.at(134), 14, 57, 18, 9, 0, 9);
    blit(cr, bitmaps.at(134), 14, 139, 18, 9, 0, 9);
    // The tabs as the modulation page shows them.
    blit(cr, bitmaps.at(137), 584, 290, 42, 12, 0, 0);
    // The strip has just been drawn with the first tab lit, so both tabs are painted over: the
    // first from the unlit row, this one from the lit row at y 12.
    blit(cr, bitmaps.at(137), 626, 290, 48, 12, 42, 12);
    cairo_restore(cr);

    const double third = 2.0 * (frameHeight + gap);
    // x 266 centres the picture: (718 - 186) / 2.
    blit(cr, bitmaps.at(130), 266, third, 186, 142, 0, 0);
    return image;
}
