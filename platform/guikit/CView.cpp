/*
 * Supplies the do-nothing defaults of a view and the path by which a dirty one repaints through
 * its frame; update clears the flag even when frame or context is null and nothing was drawn.
 */
#include "platform/guikit/CView.h"

#include "platform/guikit/CFrame.h"

CView::CView(const CRect& size) : size(size) {}

CView::~CView() = default;

void CView::draw(CDrawContext*) {}

void CView::mouse(CDrawContext*, CPoint&) {}

bool CView::onKeyDown(VstKeyCode&) { return false; }

void CView::update(CDrawContext* context) {
    if (!isDirty()) {
        return;
    }
    if (parentFrame && context) {
        parentFrame->drawView(context, this);
    }
    setDirty(false);
}

void CView::takeFocus(CDrawContext*) {}

void CView::looseFocus(CDrawContext*) {}

void CView::removed(CFrame*) { parentFrame = nullptr; }

void CView::setViewSize(const CRect& rect) {
    size = rect;
    setDirty(true);
}
