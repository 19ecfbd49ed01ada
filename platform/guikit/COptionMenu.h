#pragma once

// A closed menu that draws the text of its current entry; a press opens the
// popup with every entry, the current one preselected. Entries "-" are
// separators: they hold an index like any entry but cannot be chosen. A pick
// makes the entry current (the value is its index) and tells the listener;
// a cancel changes nothing.

#include <string>
#include <vector>

#include "platform/guikit/CParamDisplay.h"

class COptionMenu : public CParamDisplay {
public:
    COptionMenu(const CRect& size, CControlListener* listener, long tag,
                CBitmap* background = nullptr, CBitmap* bgWhenClick = nullptr, long style = 0);
    ~COptionMenu() override;

    // Appends (index -1) or inserts an entry; false when the index is beyond
    // the end.
    virtual bool addEntry(const char* text, long index = -1);
    virtual bool removeEntry(long index);
    virtual bool removeAllEntry();
    long getNbEntries() const { return static_cast<long>(entries.size()); }
    // Copies the text of an entry (at most 255 bytes and a zero); false when
    // there is no such entry.
    bool getEntry(long index, char* text) const;
    const char* getEntryText(long index) const;
    bool isSeparator(long index) const;

    virtual bool checkEntry(long index, bool checked);
    bool isCheckEntry(long index) const;

    // The current entry; with countSeparator false the index skips the
    // separators before it.
    virtual bool setCurrent(long index, bool countSeparator = true);
    virtual long getCurrent(char* text = nullptr, bool countSeparator = true) const;

    // Rows per popup column; 0 or less puts all entries in one column.
    void setNbItemsPerColumn(long count) { itemsPerColumn = count; }
    long getNbItemsPerColumn() const { return itemsPerColumn; }

    void draw(CDrawContext* context) override;
    void mouse(CDrawContext* context, CPoint& where) override;

private:
    struct Entry {
        std::string text;
        bool checked = false;
    };

    long currentIndex() const;
    long toCountedIndex(long index) const;

    std::vector<Entry> entries;
    CBitmap* bgWhenClick = nullptr;
    long itemsPerColumn = -1;
};
