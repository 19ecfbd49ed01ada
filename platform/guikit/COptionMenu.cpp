/*
 * Holds a list of entries and keeps the selected position, separators counted, in the control's
 * float value. A press hands a copy of the list to a popup run by the frame, and a valid choice is
 * stored and reported to the listener. Callers may also count without separators; setCurrent and
 * getCurrent translate between the two. setCurrent itself notifies nobody.
 */
#include "platform/guikit/COptionMenu.h"

#include <cmath>
#include <cstring>

#include "platform/guikit/CBitmap.h"
#include "platform/guikit/CFrame.h"
#include "platform/guikit/MenuPopup.h"
#include "platform/vst2/VstStrings.h"

COptionMenu::COptionMenu(const CRect& size, CControlListener* listener, long tag,
                         CBitmap* background, CBitmap* whenClick, long style)
    : CParamDisplay(size, background, style), bgWhenClick(whenClick) {
    setListener(listener);
    setTag(tag);
    if (bgWhenClick) {
        bgWhenClick->remember();
    }
    setMax(0.0f);
}

COptionMenu::~COptionMenu() {
    if (bgWhenClick) {
        bgWhenClick->forget();
    }
}

// A negative index appends, an index equal to the count inserts at the end, and a larger one is
// refused. Text is cut at 255 characters, the limit getEntry passes when copying.
bool COptionMenu::addEntry(const char* text, long index) {
    if (index > getNbEntries()) {
        return false;
    }
    Entry entry;
    entry.text = text ? std::string(text).substr(0, 255) : std::string();
    if (index < 0) {
        entries.push_back(entry);
    } else {
        entries.insert(entries.begin() + index, entry);
    }
    setMax(static_cast<float>(entries.size() - 1));
    setDirty(true);
    return true;
}

bool COptionMenu::removeEntry(long index) {
    if (index < 0 || index >= getNbEntries()) {
        return false;
    }
    entries.erase(entries.begin() + index);
    // The size is unsigned, so subtracting 1 from an empty list would wrap to a huge maximum.
    setMax(entries.empty() ? 0.0f : static_cast<float>(entries.size() - 1));
    setDirty(true);
    return true;
}

bool COptionMenu::removeAllEntry() {
    entries.clear();
    setMax(0.0f);
    setDirty(true);
    return true;
}

bool COptionMenu::getEntry(long index, char* text) const {
    const char* entry = getEntryText(index);
    if (!entry) {
        return false;
    }
    if (text) {
        vstStrncpy(text, entry, 255);
    }
    return true;
}

// The pointer leads into the entry's own string, so it must not be kept across changes to the
// list.
const char* COptionMenu::getEntryText(long index) const {
    return index >= 0 && index < getNbEntries()
               ? entries[static_cast<std::size_t>(index)].text.c_str()
               : nullptr;
}

bool COptionMenu::isSeparator(long index) const {
    const char* text = getEntryText(index);
    return text && std::strcmp(text, "-") == 0;
}

bool COptionMenu::checkEntry(long index, bool checked) {
    if (index < 0 || index >= getNbEntries()) {
        return false;
    }
    entries[static_cast<std::size_t>(index)].checked = checked;
    return true;
}

bool COptionMenu::isCheckEntry(long index) const {
    return index >= 0 && index < getNbEntries() && entries[static_cast<std::size_t>(index)].checked;
}

long COptionMenu::toCountedIndex(long index) const {
    // The index-th entry that is not a separator.
    for (long i = 0; i < getNbEntries(); ++i) {
        // Only non-separators count index down. With A, -, B, index 1 drops to 0 at A, skips the
        // separator and returns 2 at B. A negative index never meets 0 and gives -1.
        if (!isSeparator(i) && index-- == 0) {
            return i;
        }
    }
    return -1;
}

bool COptionMenu::setCurrent(long index, bool countSeparator) {
    const long counted = countSeparator ? index : toCountedIndex(index);
    if (counted < 0 || counted >= getNbEntries()) {
        return false;
    }
    value = static_cast<float>(counted);
    return true;
}

long COptionMenu::currentIndex() const {
    // Written as a negation so that NaN also gives -1.
    if (!(value >= 0.0f) || value >= static_cast<float>(getNbEntries())) {
        return -1;
    }
    return static_cast<long>(value);
}

long COptionMenu::getCurrent(char* text, bool countSeparator) const {
    const long index = currentIndex();
    if (text) {
        if (!getEntry(index, text)) {
            text[0] = 0;
        }
    }
    if (countSeparator || index < 0) {
        return index;
    }
    // The reverse of toCountedIndex: in A, -, B position 2 has one separator before it and becomes
    // 1.
    long separators = 0;
    for (long i = 0; i < index; ++i) {
        separators += isSeparator(i) ? 1 : 0;
    }
    return index - separators;
}

void COptionMenu::draw(CDrawContext* context) {
    const char* text = getEntryText(currentIndex());
    drawText(context, text ? text : "");
}

void COptionMenu::mouse(CDrawContext* context, CPoint&) {
    CFrame* frame = getFrame();
    if (!context || !frame || !(context->getMouseButtons() & kLButton)) {
        return;
    }
    std::vector<MenuPopup::Entry> list;
    list.reserve(entries.size());
    for (long i = 0; i < getNbEntries(); ++i) {
        MenuPopup::Entry entry;
        entry.text = entries[static_cast<std::size_t>(i)].text;
        entry.separator = isSeparator(i);
        entry.checked = entries[static_cast<std::size_t>(i)].checked;
        list.push_back(std::move(entry));
    }
    MenuPopup::Style popupStyle;
    popupStyle.font = fontId;
    popupStyle.fontColor = fontColor;
    popupStyle.backColor = backColor;
    popupStyle.frameColor = frameColor;
    MenuPopup popup(std::move(list), static_cast<int>(currentIndex()),
                    static_cast<int>(itemsPerColumn), popupStyle);
    const int chosen = frame->runPopup(context, popup, size);
    // A result of -1 leaves the value alone. The choice is checked against the present entries,
    // which may have changed while the popup was open. Picking the current entry again still
    // notifies the listener.
    if (chosen >= 0 && chosen < getNbEntries() && !isSeparator(chosen)) {
        value = static_cast<float>(chosen);
        notifyListener(context);
    }
}
