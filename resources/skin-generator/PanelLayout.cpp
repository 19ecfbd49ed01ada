/*
 * Builds the tables of coordinates and captions from which the editor's two pages and its bottom
 * strip are drawn. Each of the three layout functions fills an empty PageLayout through a
 * short-lived Builder and returns it by value, so no state outlives a call. Positions are absolute
 * frame pixels, for the strip too, whose items start at y 262. A builder call appends to one or
 * two of the page's vectors, and order matters in one place: a label shift acts on whichever label
 * was added last.
 */
#include "PanelLayout.h"

namespace {

constexpr double labelSize = 7.5;
// Used for placing labels. The preview copies knobs as 22 by 22 squares with its own literals, so
// the two have to change together.
constexpr double knobSize = 22;

class Builder {
public:
    explicit Builder(PageLayout& page) : page(page) {}

    // A negative titleLeft means "not given" and puts the title 5 pixels inside the panel. Panels
    // with an on button in the header pass a start to the right of that button.
    void section(const std::string& title, double left, double right, double titleLeft = -1) {
        // Every panel runs from y 4 to y 258: 260 - 6 gives a height of 254, which leaves 2 pixels
        // above the strip.
        page.sections.push_back({title, Box{left, 4, right - left, stripTop - 6.0},
                                 titleLeft < 0 ? left + 5 : titleLeft});
    }

    void label(const std::string& text, double centreX, double top, double maxWidth = 44,
               Rgb colour = palette::label) {
        // The box is built around the centre: centreX 23 with maxWidth 30 spans x 8 to 38.
        page.labels.push_back({text, Box{centreX - maxWidth / 2, top, maxWidth, 9}, labelSize,
                               Align::centre, colour});
    }

    void knob(int x, int y, bool variantB, const std::string& text, bool above = false,
              double maxWidth = 44) {
        page.knobs.push_back({{x, y}, variantB});
        // An empty text adds no label, so shiftLastLabel after such a knob would move the label of
        // an earlier control.
        if (!text.empty()) {
            // The label is centred on the knob. A knob at (54, 43) gets its label centred on x 65
            // with its top at 66, or at 33 when it goes above.
            label(text, x + knobSize / 2, above ? y - 10 : y + knobSize + 1, maxWidth);
        }
    }

    // Moves the label placed last sideways, clear of a panel border near
    // its control.
    void shiftLastLabel(double dx) { page.labels.back().box.x += dx; }

    // For bitmaps whose cells are equally wide: cells are counted from the left and turned into
    // pixel offsets, so cell 3 of width 12 starts at 36. The entries of lit are positions within
    // this run, not cell numbers, and by default the first button is lit.
    void buttons(int bitmap, int width, int height, std::vector<Spot> corners,
                 const std::vector<int>& cells, std::vector<int> lit = {0}) {
        std::vector<int> offsets;
        for (int cell : cells) {
            offsets.push_back(cell * width);
        }
        buttonsAt(bitmap, width, height, std::move(corners), std::move(offsets), std::move(lit));
    }

    // Takes pixel offsets directly, for cells of unequal width. There must be an offset for each
    // corner, because the preview reads both by the same index.
    void buttonsAt(int bitmap, int width, int height, std::vector<Spot> corners,
                   std::vector<int> offsets, std::vector<int> lit) {
        page.buttons.push_back(
            {bitmap, width, height, std::move(corners), std::move(offsets), std::move(lit)});
    }

    void menu(int x, int y, int width, bool centred, const std::string& text) {
        page.menus.push_back({x, y, width, 12, centred, text});
    }

    void dividerH(double x, double y, double w) { page.dividersH.push_back(Box{x, y, w, 0}); }
    void dividerV(double x, double y, double h) { page.dividersV.push_back(Box{x, y, 0, h}); }

private:
    // Not owned: the page has to outlive the builder, so each layout function declares it first.
    PageLayout& page;
};

// The Mod A / Mod B block of an oscillator or the filter: source columns
// side by side, targets below them, depth and sens knobs at either side.
void modBlock(Builder& b, int leftKnobX, int columnA, int rightKnobX, int targetTop,
              int targetCount, std::vector<int> targetCells, double sectionLeft,
              double sectionRight) {
    b.dividerH(sectionLeft + 2, 139, sectionRight - sectionLeft - 4);
    // Each heading spans its knob column and its button column.
    b.label("MOD A", (leftKnobX + 11 + columnA + 12) / 2.0, 142, 50, palette::title);
    // Centre of knob and column, as for MOD A but with the right knob and the second column: for
    // OSC 1, (96 + 11 + 41 + 36) / 2 = 92.
    b.label("MOD B", (rightKnobX + 11 + columnA + 36) / 2.0, 142, 50, palette::title);
    for (int column = 0; column < 2; ++column) {
        const int x = columnA + 24 * column;
        // The lit source differs by column: the first button on the left, the third on the right.
        b.buttons(150, 24, 12, {{x, 152}, {x, 164}, {x, 176}, {x, 188}}, {0, 1, 2, 3},
                  {column * 2});
        std::vector<Spot> targets;
        for (int i = 0; i < targetCount; ++i) {
            targets.push_back({x, targetTop + 12 * i});
        }
        // targetCells needs targetCount entries. They may skip cells: the filter passes {0, 3},
        // which takes its second target from offset 72.
        b.buttons(151, 24, 12, targets, targetCells, {0});
    }
    // Centred on the line where the two 24-pixel columns meet, so one heading serves both. The
    // targets grow downwards from targetTop; three from 216 end at 252, still inside the panel.
    b.label("TARGET", columnA + 24, targetTop - 13, 48);
    b.knob(leftKnobX, 157, false, "DEPTH");
    b.knob(leftKnobX, 223, false, "VELO");
    b.knob(rightKnobX, 157, false, "DEPTH");
    b.knob(rightKnobX, 223, false, "VELO");
}

void shapeButtons(Builder& b, int x, int y) {
    // A 2 by 2 block read row by row, with the third cell, at the lower left, lit.
    b.buttons(141, 15, 12, {{x, y}, {x + 15, y}, {x, y + 12}, {x + 15, y + 12}}, {0, 1, 2, 3}, {2});
}

}  // namespace

// Lays out the panels from left to right. Oscillators and filter share modBlock for their lower
// half, while the envelope and LFO pairs are each built by a loop that moves one set of
// coordinates 42 pixels to the right.
PageLayout mainPageLayout() {
    PageLayout page;
    Builder b(page);

    b.section("OSC 1", 4, 123);
    shapeButtons(b, 8, 38);
    b.label("WAVE", 23, 28, 30);
    b.buttons(142, 10, 12, {{8, 80}, {18, 80}, {28, 80}}, {0, 1, 2}, {1});
    b.label("QUALITY", 23, 70, 34);
    b.buttons(143, 30, 12, {{8, 102}}, {0}, {});
    b.knob(54, 43, false, "PW");
    b.knob(96, 43, false, "KEY FLW", false, 36);
    // The label box would span 89 to 125 and cross the panel edge at 123; moved by 5 it ends at
    // 120.
    b.shiftLastLabel(-5);
    b.knob(54, 99, false, "PITCH");
    b.knob(96, 99, false, "DETUNE");
    b.shiftLastLabel(-3);
    modBlock(b, 12, 41, 96, 218, 2, {0, 1}, 4, 123);

    b.section("OSC 2", 129, 249);
    shapeButtons(b, 134, 38);
    b.label("WAVE", 149, 28, 30);
    b.buttons(142, 10, 12, {{134, 67}, {144, 67}, {154, 67}}, {0, 1, 2}, {1});
    b.label("QUALITY", 149, 81, 34);
    b.knob(138, 99, false, "FM");
    b.knob(180, 43, false, "PW");
    b.knob(222, 43, false, "KEY FLW", false, 36);
    b.shiftLastLabel(-5);
    b.knob(180, 99, false, "PITCH");
    b.knob(222, 99, false, "DETUNE");
    b.shiftLastLabel(-3);
    modBlock(b, 138, 167, 222, 216, 3, {0, 1, 2}, 129, 249);

    b.section("MIX", 257, 293);
    b.knob(264, 43, false, "OSC 1", false, 34);
    b.knob(264, 87, false, "OSC 2", false, 34);
    b.knob(264, 131, false, "RING", false, 34);
    b.knob(264, 174, false, "NOISE", false, 34);
    b.knob(264, 223, false, "COLOR", false, 34);

    // The title starts at 322 because the on button below covers x 302 to 318.
    b.section("FILTER", 297, 417, 322);
    b.buttons(136, 16, 12, {{302, 9}}, {0}, {0});
    b.buttons(144, 30, 12, {{302, 38}, {302, 50}, {302, 62}, {302, 74}}, {0, 1, 2, 3}, {0});
    b.label("TYPE", 317, 28, 30);
    b.buttons(145, 15, 12, {{302, 96}, {317, 96}, {302, 108}, {317, 108}}, {0, 1, 2, 3}, {3});
    b.label("SLOPE", 317, 87, 30);
    // Has no label of its own: the three curve buttons sit under it, and the SATURATION caption
    // below them, centred on the same x 359, names both.
    b.knob(348, 43, false, "");
    b.buttons(146, 12, 10, {{341, 69}, {353, 69}, {365, 69}}, {0, 1, 2}, {1});
    b.label("SATURATION", 359, 81, 48);
    b.knob(390, 43, false, "KEY FLW", false, 36);
    b.shiftLastLabel(-5);
    b.knob(348, 99, false, "CUTOFF");
    b.knob(390, 99, false, "RESO");
    modBlock(b, 306, 335, 390, 218, 2, {0, 3}, 297, 417);

    b.section("AMP", 426, 460);
    // The ENV and LFO runs share bitmap 150 with the source columns of modBlock: cells 0 and 1
    // here, cells 2 and 3 in the run below. Being separate runs, each has a lit button of its own.
    b.buttons(150, 24, 12, {{431, 38}, {431, 50}}, {0, 1}, {0});
    b.label("ENV", 443, 28, 30);
    b.buttons(150, 24, 12, {{431, 96}, {431, 108}}, {2, 3}, {0});
    b.label("LFO", 443, 86, 30);
    b.dividerH(428, 139, 30);
    // AMP is too narrow to move its label in: it is drawn smaller instead.
    b.knob(432, 157, false, "LFO AMT", false, 28);
    b.knob(432, 223, false, "VELO", false, 34);

    b.section("ENV 1", 463, 507);
    b.section("ENV 2", 506, 550);
    // The second pass adds 42 to both columns, putting the knobs at 516 and the curve buttons at
    // 509.
    for (int column = 0; column < 2; ++column) {
        const int x = 474 + 42 * column;
        const int buttonsX = 467 + 42 * column;
        b.knob(x, 43, false, "ATTACK", true, 40);
        b.buttons(147, 12, 10, {{buttonsX, 71}, {buttonsX + 12, 71}, {buttonsX + 24, 71}},
                  {0, 1, 2}, {1});
        b.knob(x, 107, false, "DECAY", true, 40);
        // Cells 3 to 5 are the second half of the bitmap whose first half serves ATTACK. Index 0
        // lights the first button of this run, which is cell 3.
        b.buttons(147, 12, 10, {{buttonsX, 135}, {buttonsX + 12, 135}, {buttonsX + 24, 135}},
                  {3, 4, 5}, {0});
        b.knob(x, 172, false, "SUSTAIN", true, 40);
        b.knob(x, 223, false, "RELEASE", true, 40);
    }

    b.section("LFO 1", 551, 588);
    b.section("LFO 2", 592, 630);
    for (int column = 0; column < 2; ++column) {
        const int x = 554 + 42 * column;
        // The lit index follows the column, so the two LFOs show different waves in the preview.
        b.buttons(141, 15, 12,
                  {{x, 38}, {x + 15, 38}, {x, 50}, {x + 15, 50}, {x, 62}, {x + 15, 62}},
                  {0, 1, 2, 3, 4, 5}, {column});
        b.label("WAVE", x + 15, 28, 30);
        b.buttons(148, 30, 12, {{x, 102}, {x, 114}, {x, 126}}, {0, 1, 2}, {});
        b.label("MODE", x + 15, 91, 30);
        b.knob(x + 4, 172, false, "SPEED", false, 34);
        b.knob(x + 4, 223, false, "PHASE", false, 34);
    }

    b.section("DELAY", 634, 711, 658);
    b.buttons(136, 16, 12, {{638, 9}}, {0}, {0});
    b.knob(642, 43, false, "TIME", true, 40);
    b.knob(684, 43, false, "MIX", true, 40);
    // Borrows the third cell of the LFO mode bitmap, at offset 60, and shows it unlit.
    b.buttons(148, 30, 12, {{638, 72}}, {2}, {});
    b.knob(684, 88, false, "L/R DIFF", true, 40);
    b.shiftLastLabel(-3);
    b.knob(642, 110, false, "FEEDBACK", true, 40);
    b.shiftLastLabel(3);
    b.buttons(149, 15, 12, {{638, 140}, {653, 140}}, {0, 1}, {0});
    b.label("ROUTING", 654, 154, 34);
    b.knob(684, 133, false, "DRIVE", true, 40);
    b.knob(642, 178, false, "LO CUT", true, 40);
    b.knob(684, 178, false, "HI CUT", true, 40);
    // Side by side the two are wider than the panel at full size.
    b.knob(642, 223, false, "MOD SPD", true, 32);
    b.knob(684, 223, false, "MOD DPT", true, 32);
    b.shiftLastLabel(-3);
    return page;
}

PageLayout modulationPageLayout() {
    PageLayout page;
    Builder b(page);

    b.section("MIDI", 4, 42);
    b.label("CHANNEL", 23, 30, 32);
    b.label("BEND", 23, 112, 36);
    b.knob(12, 191, false, "TUNE", false, 36);

    b.section("MODULATION ROUTES", 46, 420);
    // The two lines cross in the middle of the panel, (46 + 420) / 2 = 233, and make four quarters
    // with two routes each.
    b.dividerV(233, 26, 228);
    b.dividerH(48, 141, 370);
    struct Route {
        int depthX;
        int depthY;
        bool variantB;
        int sourceX;
        int sourceY;
        int sensX;
        int sensY;
        int destY;
    };
    // Two consecutive rows share a quarter and its menu column: the first has its knobs on the
    // left and its menus higher up, the second has its knobs on the right and its menus 58 pixels
    // lower.
    const Route routes[8] = {
        {62, 43, true, 106, 37, 50, 87, 64},        {194, 43, false, 106, 95, 182, 87, 122},
        {250, 43, true, 294, 37, 238, 87, 64},      {382, 43, false, 294, 95, 370, 87, 122},
        {62, 161, false, 106, 155, 50, 205, 182},   {194, 161, true, 106, 213, 182, 205, 240},
        {250, 161, false, 294, 155, 238, 205, 182}, {382, 161, true, 294, 213, 370, 205, 240},
    };
    for (int r = 0; r < 8; ++r) {
        const Route& route = routes[r];
        const std::string n = std::to_string(r + 1);
        b.knob(route.depthX, route.depthY, route.variantB, "DEPTH " + n);
        // The second knob sits 62 pixels below the first, which leaves room between them for the
        // first knob's label and the sens menu with its heading.
        b.knob(route.depthX, route.depthY + 62, route.variantB, "SENS " + n);
        b.menu(route.sourceX, route.sourceY, 65, true, "- - -");
        b.menu(route.sensX, route.sensY, 45, true, "- - -");
        b.menu(route.sourceX, route.destY, 65, true, "- - -");
        // 32.5 is half the 65-pixel menu width, which centres the heading on its menu; the sens
        // menu, 45 wide, uses 22.5.
        b.label("SOURCE " + n, route.sourceX + 32.5, route.sourceY - 10, 64, palette::title);
        b.label("DEST " + n, route.sourceX + 32.5, route.destY - 10, 64, palette::title);
        b.label("SENS SRC " + n, route.sensX + 22.5, route.sensY - 10, 50);
    }

    b.section("CONTROLLER MAP", 424, 714);
    b.label("CONTROLLER", 494, 28, 90, palette::title);
    b.label("PARAMETER", 621, 28, 150, palette::title);
    for (int row = 0; row < 16; ++row) {
        // Rows are 13 apart and menus 12 high, so a 1-pixel gap remains and the last row ends at
        // 247.
        const int y = 40 + 13 * row;
        b.menu(448, y, 92, false, "- - -");
        b.menu(543, y, 156, false, "- - -");
        // Added directly because label() always centres. The right-aligned numbers end at x 444,
        // just before the menu at 448, and the 1.5 centres a 9-high box in a 12-high row.
        page.labels.push_back({std::to_string(row + 1), Box{426, double(y) + 1.5, 18, 9}, labelSize,
                               Align::right, palette::labelDim});
    }
    return page;
}

PageLayout fixedStripLayout() {
    PageLayout page;
    Builder b(page);
    // Frames only: groups carry no header, so the captions inside them are ordinary labels.
    page.groups = {{"VOICE", Box{4, 262, 250, 46}},
                   {"PROGRAM", Box{262, 262, 132, 46}},
                   {"PAGES", Box{580, 262, 134, 46}}};
    b.label("VOICES", 23, 267, 40);
    // The two buttons are separate runs of one cell each, with an empty lit list so that neither
    // shows as lit.
    b.buttons(140, 36, 12, {{52, 269}}, {0}, {});
    b.buttons(140, 36, 12, {{52, 290}}, {1}, {});
    b.knob(117, 279, true, "DETUNE", true, 46);
    b.knob(170, 279, true, "PORTA", true, 46);
    b.knob(223, 279, true, "VOLUME", true, 46);
    b.label("BANK", 283, 267, 30);
    b.buttons(138, 12, 12, {{271, 277}, {283, 277}, {271, 289}, {283, 289}}, {0, 1, 2, 3}, {0});
    b.label("PROGRAM", 325, 267, 44);
    b.buttons(139, 32, 12, {{355, 269}}, {0}, {});
    b.buttons(139, 32, 12, {{355, 290}}, {1}, {});
    // The CONTROL tab is 48 wide, as its rectangle on the frame.
    b.buttonsAt(137, 42, 12, {{584, 290}}, {0}, {0});
    // Offsets are running sums of the tab widths, 0, 42 and 42 + 48 = 90. The corners advance by
    // the same amounts from 584, so the tabs touch.
    b.buttonsAt(137, 48, 12, {{626, 290}}, {42}, {});
    b.buttonsAt(137, 36, 12, {{674, 290}}, {90}, {});
    return page;
}
