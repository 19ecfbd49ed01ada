#pragma once

// One row of two-state buttons of a button group: the records the page adds
// (rectangle, bitmap, cell) and, while open, the buttons made from them. The
// states are handed over as a bit mask, bit i for button i.

#include <cstdint>
#include <vector>

#include "platform/guikit/CPoint.h"
#include "platform/guikit/CRect.h"

class CBitmap;
class CControlListener;
class CFrame;
class TabButton;

class ButtonRow {
public:
    // The most buttons a row holds (the LFO waveform rows have six).
    static constexpr int maxButtons = 8;

    explicit ButtonRow(int capacity);

    // A button of width x height at (x, y), drawn from cell of bitmap (its
    // off image at cell x width, 0). Rows longer than maxButtons keep the
    // first ones only.
    void add(CCoord x, CCoord y, CCoord width, CCoord height, CBitmap* bitmap, int cell);
    int count() const { return static_cast<int>(records.size()); }

    // Makes the buttons (control tag tagBase + i) in the states of mask and
    // adds them to frame.
    void open(CFrame* frame, CControlListener* listener, long tagBase, uint32_t mask);
    // Takes the buttons out of frame and releases them.
    void close(CFrame* frame);
    bool isOpen() const { return open_; }

    // Sets every button to its bit of mask (only those that differ redraw).
    void show(uint32_t mask);
    // Moves button i to another cell of its bitmap.
    void setCell(int i, int cell);

    TabButton* button(int i) const;
    const CRect& rect(int i) const { return records[static_cast<std::size_t>(i)].size; }

private:
    struct Record {
        CRect size;
        CPoint offset;
        CBitmap* bitmap = nullptr;
        TabButton* button = nullptr;
    };
    std::vector<Record> records;
    bool open_ = false;
};
