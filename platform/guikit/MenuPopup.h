#pragma once

// The open list of an option menu: its entries in columns of a fixed number
// of rows (separators count as rows), one entry preselected and highlighted,
// check marks, and the hit test and keyboard moves the modal loop needs. The
// ports show it: the X11 port in a popup window, the offscreen port by script.

#include <string>
#include <vector>

#include "platform/guikit/CColor.h"
#include "platform/guikit/CRect.h"
#include "platform/guikit/FontTable.h"

class CDrawContext;

class MenuPopup {
public:
    struct Entry {
        std::string text;
        bool separator = false;
        bool checked = false;
    };

    struct Style {
        CFont font = kNormalFontSmall;
        CColor fontColor = kBlackCColor;
        CColor backColor = kWhiteCColor;
        CColor frameColor = kBlackCColor;
    };

    static constexpr CCoord rowHeight = 14;
    static constexpr CCoord checkWidth = 14;
    static constexpr CCoord textPadding = 10;
    static constexpr CCoord minimumColumnWidth = 40;

    // rowsPerColumn <= 0 puts every entry in one column.
    MenuPopup(std::vector<Entry> entries, int current, int rowsPerColumn, const Style& style);

    int getEntryCount() const { return static_cast<int>(entries.size()); }
    const Entry& getEntry(int index) const { return entries[static_cast<std::size_t>(index)]; }
    int getCurrent() const { return current; }
    int getRowsPerColumn() const { return rows; }
    int getColumnCount() const { return columns; }
    CCoord getColumnWidth() const { return columnWidth; }
    CRect getSize() const;
    CRect getEntryRect(int index) const;

    // The entry under a point of the popup, or -1 (outside, or a separator).
    int entryAt(const CPoint& where) const;
    bool isSelectable(int index) const;

    int getHighlight() const { return highlight; }
    void setHighlight(int index) { highlight = isSelectable(index) ? index : -1; }

    // Keyboard moves from the highlight: the next selectable entry up or down
    // (delta -1 or +1), or the same row of the neighbouring column.
    void moveHighlight(int delta);
    void moveHighlightColumn(int direction);

    void draw(CDrawContext* context) const;

private:
    std::vector<Entry> entries;
    int current = -1;
    int highlight = -1;
    int rows = 1;
    int columns = 1;
    CCoord columnWidth = minimumColumnWidth;
    Style style;
};
