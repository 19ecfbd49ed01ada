/*
 * Measures the free pixels between a drawn label's ink and the borders of the panel around it, and
 * reports each side that is too tight. The layout is flattened into a list of panels with their
 * free pixel ranges, the label's panel is picked from it by position, and four margins are
 * compared with labelMargin.
 */
#include "LabelMargins.h"

#include <cstdio>
#include <vector>

namespace {

// The free pixels inside a panel's border lines: the first and the last
// column and row, inclusive.
struct Inside {
    const std::string* name;
    Box box;
    int left;
    int top;
    int right;
    int bottom;
};

std::vector<Inside> panelsOf(const PageLayout& layout) {
    std::vector<Inside> panels;
    for (const Section& section : layout.sections) {
        const Box& b = section.box;
        // The frame covers columns x and right() - 1, so x = 10 and w = 100 leave 11 to 108 free.
        // The name is a pointer into layout, which must outlive the list.
        panels.push_back({&section.title, b, int(b.x) + 1, int(b.y + sectionHeaderHeight) + 1,
                          int(b.right()) - 2, int(b.bottom()) - 2});
    }
    for (const Group& group : layout.groups) {
        const Box& b = group.box;
        panels.push_back(
            {&group.name, b, int(b.x) + 1, int(b.y) + 1, int(b.right()) - 2, int(b.bottom()) - 2});
    }
    return panels;
}

}  // namespace

bool labelKeepsClear(const std::string& pageName, const PageLayout& layout, const LabelPlace& label,
                     const Ink& ink) {
    const double x = label.box.centreX();
    const double y = label.box.centreY();
    const std::vector<Inside> panels = panelsOf(layout);
    const Inside* panel = nullptr;
    // There is no break, so the last match wins: groups follow sections in the list, and a group
    // inside a section claims its own labels.
    for (const Inside& candidate : panels) {
        const Box& b = candidate.box;
        if (x >= b.x && x < b.right() && y >= b.y && y < b.bottom()) {
            panel = &candidate;
        }
    }
    if (!panel) {
        std::fprintf(stderr, "%s: label \"%s\" lies in no panel\n", pageName.c_str(),
                     label.text.c_str());
        return false;
    }
    // Empty ink has no real edges, so it must return before the margins are computed.
    if (ink.empty()) {
        return true;
    }
    // With the first free column at 11, ink starting at 13 has margin 2, at 11 margin 0, and on
    // the border line at 10 margin -1.
    const struct {
        const char* side;
        int margin;
    } sides[] = {{"left", ink.left - panel->left},
                 {"top", ink.top - panel->top},
                 {"right", panel->right - ink.right},
                 {"bottom", panel->bottom - ink.bottom}};
    bool clear = true;
    for (const auto& side : sides) {
        if (side.margin >= labelMargin) {
            continue;
        }
        clear = false;
        if (side.margin < 0) {
            std::fprintf(stderr, "%s: label \"%s\" reaches the %s border of panel %s\n",
                         pageName.c_str(), label.text.c_str(), side.side, panel->name->c_str());
        } else {
            std::fprintf(stderr,
                         "%s: label \"%s\" is %d px from the %s border of panel %s (at least "
                         "%d)\n",
                         pageName.c_str(), label.text.c_str(), side.margin, side.side,
                         panel->name->c_str(), labelMargin);
        }
    }
    return clear;
}
