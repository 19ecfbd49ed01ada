/*
 * Keeps a lasting record for each button and makes the actual controls from the records only while
 * the row is open. A record's button pointer is null whenever the row is closed, and the other
 * methods test it, so show and setCell can be called in either state.
 */
#include "editor/ButtonRow.h"

#include "editor/TabButton.h"
#include "platform/guikit/CFrame.h"

// The capacity only reserves memory; the limit on the row's length is maxButtons.
ButtonRow::ButtonRow(int capacity) { records.reserve(static_cast<std::size_t>(capacity)); }

void ButtonRow::add(CCoord x, CCoord y, CCoord width, CCoord height, CBitmap* bitmap, int cell) {
    if (count() >= maxButtons) {
        return;
    }
    Record record;
    record.size = CRect(x, y, x + width, y + height);
    record.offset = CPoint(cell * width, 0);
    record.bitmap = bitmap;
    records.push_back(record);
}

void ButtonRow::open(CFrame* frame, CControlListener* listener, long tagBase, uint32_t mask) {
    if (open_) {
        return;
    }
    for (std::size_t i = 0; i < records.size(); ++i) {
        Record& record = records[i];
        record.button = new TabButton(record.size, listener, tagBase + static_cast<long>(i),
                                      record.bitmap, record.offset);
        // Mask 5 is binary 101, so buttons 0 and 2 start on and button 1 off.
        record.button->setValue((mask >> i) & 1u ? 1.0f : 0.0f);
        if (frame) {
            frame->addView(record.button);
        }
    }
    open_ = true;
}

void ButtonRow::close(CFrame* frame) {
    for (Record& record : records) {
        if (record.button && frame) {
            // The true makes the frame give up its reference too, so the pointer must not be used
            // afterwards.
            frame->removeView(record.button, true);
        }
        record.button = nullptr;
    }
    open_ = false;
}

void ButtonRow::show(uint32_t mask) {
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (TabButton* button = records[i].button) {
            button->setValue((mask >> i) & 1u ? 1.0f : 0.0f);
        }
    }
}

void ButtonRow::setCell(int i, int cell) {
    Record& record = records[static_cast<std::size_t>(i)];
    // Stored in the record as well, so a row opened later starts with the new cell.
    record.offset = CPoint(cell * record.size.width(), 0);
    if (record.button) {
        record.button->setOffset(record.offset.x, record.offset.y);
    }
}

TabButton* ButtonRow::button(int i) const {
    return i >= 0 && i < count() ? records[static_cast<std::size_t>(i)].button : nullptr;
}
