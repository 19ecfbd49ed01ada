#pragma once

// Where the editor's controls sit on its two pages and on the fixed strip at
// the bottom (frame pixels), and the captions the backgrounds carry for them:
// the controls themselves have none. The preview draws the controls from the
// same tables.

#include <string>
#include <vector>

#include "Painter.h"

struct Spot {
    int x;
    int y;
};

struct KnobPlace {
    Spot at;
    bool variantB;  // drawn from the second filmstrip
};

// A run of buttons from one bitmap: corners, the x offset of each one's
// cell in the bitmap, and which ones the preview shows lit.
struct ButtonRun {
    int bitmap;
    int width;
    int height;
    std::vector<Spot> corners;
    std::vector<int> cellOffsets;
    std::vector<int> lit;
};

struct MenuPlace {
    int x;
    int y;
    int width;
    int height;
    bool centred;
    std::string text;
};

struct LabelPlace {
    std::string text;
    Box box;
    double size;
    Align align;
    Rgb colour;
};

struct Section {
    std::string title;
    Box box;
    double titleLeft;  // where the title starts (after an on button in the header)
};

// A framed group without a header (the fixed strip's); its name tells the
// label check's messages which one.
struct Group {
    std::string name;
    Box box;
};

struct PageLayout {
    std::vector<Section> sections;
    std::vector<Group> groups;
    std::vector<KnobPlace> knobs;
    std::vector<ButtonRun> buttons;
    std::vector<MenuPlace> menus;
    std::vector<LabelPlace> labels;
    std::vector<Box> dividersH;  // horizontal lines (y = box.y, x from box.x, w long)
    std::vector<Box> dividersV;  // vertical lines (x = box.x, y from box.y, h long)
};

inline constexpr int frameWidth = 718;
inline constexpr int frameHeight = 310;
inline constexpr int stripTop = 260;
// A section's header: its title on a darker band, a line under it.
inline constexpr double sectionHeaderHeight = 20.0;

PageLayout mainPageLayout();
PageLayout modulationPageLayout();
PageLayout fixedStripLayout();
