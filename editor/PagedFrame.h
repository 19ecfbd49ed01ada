#pragma once

// A kit frame that shows one of its pages at a time. It registers itself as
// its editor's frame, so that the kit's idle and drawing reach it.

#include <cstdint>
#include <vector>

#include "platform/guikit/CFrame.h"

class EditorPage;

class PagedFrame : public CFrame {
public:
    PagedFrame(const CRect& size, void* systemWindow, AEffGUIEditor* editor, int pageCapacity);
    // Deletes the pages (with their groups), then the kit frame releases the
    // views.
    ~PagedFrame() override;

    // Takes the page over; the first page added is shown.
    void addPage(EditorPage* page);
    // Shows page n (when it exists and is not shown already), then redraws
    // the whole frame.
    void switchPage(int n);
    int getCurrentPage() const { return currentPage; }
    int getPageCount() const { return static_cast<int>(pages.size()); }

    // A parameter value for the page shown.
    virtual void setParameter(int32_t index, float value);

private:
    std::vector<EditorPage*> pages;
    int currentPage = -1;
};
