#include "editor/PagedFrame.h"

#include "editor/EditorPage.h"
#include "platform/guikit/AEffGUIEditor.h"

PagedFrame::PagedFrame(const CRect& size, void* systemWindow, AEffGUIEditor* editor,
                       int pageCapacity)
    : CFrame(size, systemWindow, editor) {
    pages.reserve(static_cast<std::size_t>(pageCapacity));
    if (editor) {
        editor->setFrame(this);
    }
}

PagedFrame::~PagedFrame() {
    for (EditorPage* page : pages) {
        delete page;
    }
}

void PagedFrame::addPage(EditorPage* page) {
    page->attach(this);
    pages.push_back(page);
    if (currentPage < 0) {
        currentPage = 0;
        page->setVisible(true);
    }
}

void PagedFrame::switchPage(int n) {
    if (n != currentPage && n >= 0 && n < getPageCount()) {
        if (currentPage >= 0) {
            pages[static_cast<std::size_t>(currentPage)]->setVisible(false);
        }
        currentPage = n;
        pages[static_cast<std::size_t>(n)]->setVisible(true);
    }
    setDirty(true);
}

void PagedFrame::setParameter(int32_t index, float value) {
    if (currentPage >= 0) {
        pages[static_cast<std::size_t>(currentPage)]->setParameter(index, value);
    }
}
