/*
 * Lays out the entries of a popup in a grid filled column by column, finds the entry under a
 * point, moves the highlight by keyboard and paints the result. The constructor fixes rows,
 * columns and column width; the size, entry rectangles, hit test and drawing derive from these, so
 * they must agree on the one-pixel border and the row height. After construction the highlight is
 * the one thing that changes, and it is -1 or the index of a selectable entry.
 */
#include "platform/guikit/MenuPopup.h"

#include <algorithm>

#include "platform/guikit/CDrawContext.h"

namespace {
CColor mix(const CColor& a, const CColor& b) {
    // The sums are ints, so two bright channels don't wrap; 0 and 255 give 127.
    return CColor{static_cast<unsigned char>((a.red + b.red) / 2),
                  static_cast<unsigned char>((a.green + b.green) / 2),
                  static_cast<unsigned char>((a.blue + b.blue) / 2), 0};
}
}  // namespace

MenuPopup::MenuPopup(std::vector<Entry> entryList, int currentEntry, int rowsPerColumn,
                     const Style& menuStyle)
    : entries(std::move(entryList)), style(menuStyle) {
    const int count = std::max(1, getEntryCount());
    rows = rowsPerColumn > 0 ? std::min(rowsPerColumn, count) : count;
    // Rounds up: 10 entries at 4 rows give (10 + 3) / 4 = 3 columns. The count of at least 1 keeps
    // the divisor from being 0 for an empty list.
    columns = (count + rows - 1) / rows;
    current = currentEntry >= 0 && currentEntry < getEntryCount() ? currentEntry : -1;
    setHighlight(current);

    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    {
        // The context needs some surface to measure on, and the block ends it before that surface
        // is destroyed.
        CDrawContext measure(scratch);
        measure.setFont(style.font);
        CCoord widest = 0;
        for (const Entry& entry : entries) {
            if (!entry.separator) {
                widest = std::max(widest, measure.getStringWidth(entry.text.c_str()));
            }
        }
        columnWidth = std::max(minimumColumnWidth, widest + checkWidth + textPadding);
    }
    cairo_surface_destroy(scratch);
}

CRect MenuPopup::getSize() const {
    return CRect(0, 0, columns * columnWidth + 2, rows * rowHeight + 2);
}

CRect MenuPopup::getEntryRect(int index) const {
    if (index < 0 || index >= getEntryCount()) {
        return CRect();
    }
    const int column = index / rows;
    const int row = index % rows;
    // With 4 rows, index 5 is column 1, row 1, at x = 1 + columnWidth and y = 15.
    return CRect(CPoint(1 + column * columnWidth, 1 + row * rowHeight), columnWidth, rowHeight);
}

bool MenuPopup::isSelectable(int index) const {
    return index >= 0 && index < getEntryCount() &&
           !entries[static_cast<std::size_t>(index)].separator;
}

int MenuPopup::entryAt(const CPoint& where) const {
    // Checked before dividing, since (0 - 1) / columnWidth truncates to 0 and the border would
    // count as the first column.
    if (where.x < 1 || where.y < 1) {
        return -1;
    }
    const int column = (where.x - 1) / columnWidth;
    const int row = (where.y - 1) / rowHeight;
    if (column >= columns || row >= rows) {
        return -1;
    }
    const int index = column * rows + row;
    return isSelectable(index) ? index : -1;
}

void MenuPopup::moveHighlight(int delta) {
    const int count = getEntryCount();
    if (count == 0 || delta == 0) {
        return;
    }
    int index = highlight;
    if (index < 0) {
        // With no highlight, start just outside the list, so that down lands on the first
        // selectable entry and up on the last.
        index = delta > 0 ? -1 : count;
    }
    for (int step = 0; step < count; ++step) {
        index += delta > 0 ? 1 : -1;
        // No wrap at the ends: the highlight stays put when nothing selectable lies that way.
        if (index < 0 || index >= count) {
            return;
        }
        if (isSelectable(index)) {
            highlight = index;
            return;
        }
    }
}

void MenuPopup::moveHighlightColumn(int direction) {
    if (highlight < 0 || direction == 0) {
        moveHighlight(direction);
        return;
    }
    const int target = highlight + (direction > 0 ? rows : -rows);
    if (target < 0) {
        return;
    }
    const int last = getEntryCount() - 1;
    // A short last column is clamped: with 4 rows and 6 entries, right from 3 aims at 7 and lands
    // on 5.
    int index = std::min(target, last);
    if (index / rows == highlight / rows) {
        return;  // no further column
    }
    // Land on the nearest selectable entry of that column.
    const int columnStart = (index / rows) * rows;
    while (index >= columnStart && !isSelectable(index)) {
        --index;
    }
    if (index >= columnStart) {
        highlight = index;
    }
}

void MenuPopup::draw(CDrawContext* context) const {
    const CRect whole = getSize();
    const CColor dim = mix(style.fontColor, style.backColor);
    context->setFillColor(style.backColor);
    context->fillRect(whole);
    context->setFont(style.font);
    for (int index = 0; index < getEntryCount(); ++index) {
        const Entry& entry = entries[static_cast<std::size_t>(index)];
        const CRect rect = getEntryRect(index);
        if (entry.separator) {
            const CCoord y = rect.top + rect.height() / 2;
            context->setFrameColor(dim);
            context->moveTo(CPoint(rect.left + 4, y));
            context->lineTo(CPoint(rect.right - 5, y));
            continue;
        }
        const bool lit = index == highlight;
        if (lit) {
            context->setFillColor(style.fontColor);
            context->fillRect(rect);
        }
        const CColor ink = lit ? style.backColor : style.fontColor;
        if (entry.checked) {
            context->setFrameColor(ink);
            context->setLineWidth(1);
            context->moveTo(CPoint(rect.left + 3, rect.top + 7));
            context->lineTo(CPoint(rect.left + 5, rect.top + 10));
            context->lineTo(CPoint(rect.left + 10, rect.top + 3));
        }
        context->setFontColor(ink);
        CRect textRect = rect;
        textRect.left += checkWidth;
        textRect.right -= 2;
        context->drawString(entry.text.c_str(), textRect, false, kLeftText);
    }
    context->setFrameColor(dim);
    for (int column = 1; column < columns; ++column) {
        // The last pixel column before the next column's entries, which begin at 1 + column *
        // columnWidth.
        const CCoord x = column * columnWidth;
        context->moveTo(CPoint(x, 1));
        context->lineTo(CPoint(x, whole.bottom - 2));
    }
    context->setFrameColor(style.frameColor);
    context->drawRect(whole);
}
