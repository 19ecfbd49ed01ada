/*
 * Events polled from the port become calls on views, and what those calls leave dirty is painted
 * into the back buffer and shown through the same port. idle drives both halves: it resumes a
 * suspended press, dispatches waiting events until a press stays active, then draws. A press keeps
 * a view's mouse call alive across idle calls, so busyDepth and removedViews hold back the release
 * of views removed meanwhile. After endInput, drawing, popups and showing return early.
 */
#include "platform/guikit/CFrame.h"

#include <algorithm>

#include "platform/guikit/AEffGUIEditor.h"
#include "platform/guikit/CBitmap.h"
#include "platform/guikit/CDrawContext.h"
#include "platform/guikit/FramePort.h"
#include "platform/guikit/OffscreenWindow.h"
#include "platform/guikit/X11Window.h"

CFrame::CFrame(const CRect& size, void* systemWindow, AEffGUIEditor* editor)
    : CView(size),
      editor(editor),
      systemWindow(systemWindow),
      uiThread(std::this_thread::get_id()) {
    // Cairo gets at least 1 by 1 pixel; a frame of width 0 has a one-pixel buffer while size keeps
    // its 0.
    const CCoord width = std::max<CCoord>(1, size.width());
    const CCoord height = std::max<CCoord>(1, size.height());
    backBuffer = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    // The handle is tried as an offscreen window first, and such a port is only borrowed. Any
    // other non-null handle is taken as an X11 parent, and that port belongs to ownedPort.
    if (OffscreenWindow* offscreen = OffscreenWindow::fromHandle(systemWindow)) {
        port = offscreen;
    } else if (systemWindow) {
        ownedPort = X11Window::create(systemWindow, width, height);
        port = ownedPort.get();
    }
    if (port) {
        port->setBackBuffer(backBuffer);
    }
    CView::setDirty(true);
}

CFrame::~CFrame() {
    // A suspended press still has a context and view pointers on its stack, so it must unwind
    // while the views, the port and the back buffer exist.
    endInput();
    // Views go without telling anybody: their listeners may be gone already.
    closing = true;
    focusView = nullptr;
    modalView = nullptr;
    // With the list swapped out, a callback into removeView finds nothing to erase. Every view
    // hears removed before the first one is released, so none is told after a sibling has gone.
    std::vector<CView*> remaining;
    remaining.swap(views);
    for (CView* view : remaining) {
        view->removed(this);
    }
    for (CView* view : remaining) {
        view->forget();
    }
    busyDepth = 0;
    releaseRemoved();
    setBackground(nullptr);
    if (editor && editor->getFrame() == this) {
        editor->setFrame(nullptr);
    }
    // A borrowed port can outlive the frame, so it must let go of the back buffer before the
    // surface is destroyed.
    if (port) {
        port->setBackBuffer(nullptr);
    }
    ownedPort.reset();
    cairo_surface_destroy(backBuffer);
}

// On false the frame has not taken the reference, which stays with the caller. A view already in
// the list is refused because each entry stands for one forget.
bool CFrame::addView(CView* view) {
    if (!view || closing || isChild(view)) {
        return false;
    }
    views.push_back(view);
    view->attached(this);
    view->setDirty(true);
    return true;
}

bool CFrame::removeView(CView* view, bool release) {
    auto found = std::find(views.begin(), views.end(), view);
    if (found == views.end()) {
        return false;
    }
    views.erase(found);
    if (focusView == view) {
        focusView = nullptr;
        if (port && !closing && isUiThread()) {
            port->releaseKeyboardFocus();
        }
    }
    if (modalView == view) {
        modalView = nullptr;
    }
    view->removed(this);
    // The area it covered shows what lies under it at the next draw.
    CView::setDirty(true);
    if (release) {
        // A view that removes itself in its mouse method arrives here with busyDepth at 1 or more;
        // forgetting it now could delete the object whose method is still running.
        if (busyDepth > 0) {
            removedViews.push_back(view);
        } else {
            view->forget();
        }
    }
    return true;
}

void CFrame::removeAll(bool release) {
    while (!views.empty()) {
        removeView(views.back(), release);
    }
}

bool CFrame::isChild(const CView* view) const {
    return std::find(views.begin(), views.end(), view) != views.end();
}

CView* CFrame::getView(long index) const {
    return index >= 0 && index < getNbViews() ? views[static_cast<std::size_t>(index)] : nullptr;
}

void CFrame::setBackground(CBitmap* bitmap) {
    if (replaceReference(background, bitmap)) {
        CView::setDirty(true);
    }
}

void CFrame::releaseRemoved() {
    std::vector<CView*> released;
    // Swapping first keeps the loop valid if a view's destruction removes further views and
    // appends to removedViews.
    released.swap(removedViews);
    for (CView* view : released) {
        view->forget();
    }
}

CView* CFrame::viewAt(const CPoint& where) const {
    // Later views are drawn over earlier ones, so the search runs from the back to find the
    // topmost.
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        if ((*it)->hitTest(where)) {
            return *it;
        }
    }
    return nullptr;
}

void CFrame::mouse(CDrawContext* context, CPoint& where) {
    ++busyDepth;
    if (modalView) {
        modalView->mouse(context, where);
    } else {
        CView* target = viewAt(where);
        // A press elsewhere ends an edit in progress.
        if (focusView && focusView != target) {
            setFocusView(nullptr);
        }
        // Ending the edit may run code that removes target, hence the second look at the list.
        if (target && isChild(target)) {
            target->mouse(context, where);
        }
    }
    // Calls nest, as when a press opens a popup (depth 2); only the outermost one reaches 0 and
    // releases.
    if (--busyDepth == 0) {
        releaseRemoved();
    }
}

bool CFrame::onKeyDown(VstKeyCode& keyCode) {
    if (!focusView || modalView || !isUiThread()) {
        return false;
    }
    ++busyDepth;
    const bool used = focusView->onKeyDown(keyCode);
    if (--busyDepth == 0) {
        releaseRemoved();
    }
    return used;
}

void CFrame::idle() {
    if (!isUiThread() || inIdle || inputEnded) {
        return;
    }
    inIdle = true;
    // A press in progress reads the input first; the events after its
    // release are dispatched here.
    gesture.resume();
    InputEvent event;
    // Once a press stays suspended the loop stops, leaving later events in the port for its
    // tracking loop.
    while (!gesture.isActive() && port && port->pollEvent(event)) {
        dispatch(event);
    }
    {
        // The inner block ends the context, whose destructor shows the drawing, before inIdle is
        // cleared.
        CDrawContext context(this);
        drawDirtyViews(&context);
    }
    inIdle = false;
}

void CFrame::dispatch(const InputEvent& event) {
    switch (event.type) {
        case InputEvent::Type::mouseDown:
            // Without a stack of its own the press is tracked in place.
            if (!gesture.start([this, event] { runPress(event); })) {
                runPress(event);
            }
            break;
        case InputEvent::Type::keyDown: {
            VstKeyCode key = event.key;
            onKeyDown(key);
            break;
        }
        case InputEvent::Type::mouseUp:
        case InputEvent::Type::mouseMove:
            break;
    }
}

void CFrame::runPress(const InputEvent& event) {
    CDrawContext context(this);
    // Controls test the left button before they track, so the context needs the event's buttons
    // before mouse is called.
    context.setMouseState(event.where, event.buttons);
    CPoint where = event.where;
    mouse(&context, where);
}

void CFrame::endInput() {
    if (!isUiThread() || inputEnded) {
        return;
    }
    // Set before finish, so that code unwinding in the press already finds drawing and showing
    // switched off.
    inputEnded = true;
    gesture.finish();
}

void CFrame::drawBackground(CDrawContext* context, const CRect& area) {
    context->setFillColor(kBlackCColor);
    context->fillRect(area);
    if (background) {
        // The area's corner doubles as the bitmap offset: repainting from (40, 20) takes pixels
        // from (40, 20), which keeps partial repaints aligned with the whole picture.
        background->draw(context, area, area.topLeft());
    }
}

void CFrame::drawClipped(CDrawContext* context, CView* view, const CRect& area) {
    CRect clip = area;
    clip.bound(CRect(0, 0, size.width(), size.height()));
    if (!clip.isEmpty()) {
        const CRect previous = context->getClipRect();
        context->setClipRect(clip);
        drawBackground(context, clip);
        view->draw(context);
        context->setClipRect(previous);
    }
    // Cleared even when nothing was visible; a view outside the frame would otherwise count as
    // dirty at each idle.
    view->setDirty(false);
}

void CFrame::draw(CDrawContext* context) {
    if (!isUiThread() || !context || inputEnded) {
        return;
    }
    const CRect whole(0, 0, size.width(), size.height());
    const CRect previous = context->getClipRect();
    context->setClipRect(whole);
    drawBackground(context, whole);
    context->setClipRect(previous);
    // A copy is walked so that a view changing the list while it draws does not invalidate the
    // loop.
    const std::vector<CView*> snapshot = views;
    for (CView* view : snapshot) {
        if (view != modalView) {
            drawClipped(context, view, view->getDrawArea());
        }
    }
    if (modalView) {
        drawClipped(context, modalView, modalView->getDrawArea());
    }
    CView::setDirty(false);
}

void CFrame::drawDirtyViews(CDrawContext* context) {
    if (!isUiThread() || !context || inputEnded) {
        return;
    }
    if (CView::isDirty()) {
        draw(context);
        return;
    }
    bool modalCovered = false;
    const std::vector<CView*> snapshot = views;
    for (CView* view : snapshot) {
        if (view == modalView || !view->isDirty()) {
            continue;
        }
        drawClipped(context, view, view->getDrawArea());
        // Painting a view under the modal one overwrites their shared pixels, so the modal view is
        // drawn again even when it is clean itself.
        if (modalView && view->getDrawArea().rectOverlap(modalView->getDrawArea())) {
            modalCovered = true;
        }
    }
    if (modalView && (modalCovered || modalView->isDirty())) {
        drawClipped(context, modalView, modalView->getDrawArea());
    }
}

void CFrame::drawView(CDrawContext* context, CView* view) {
    if (!isUiThread() || !context || inputEnded || !isChild(view)) {
        return;
    }
    drawClipped(context, view, view->getDrawArea());
    if (modalView && view != modalView &&
        view->getDrawArea().rectOverlap(modalView->getDrawArea())) {
        drawClipped(context, modalView, modalView->getDrawArea());
    }
}

void CFrame::setFocusView(CView* view) {
    if (view == focusView || closing) {
        return;
    }
    CView* old = focusView;
    // Changed before looseFocus, which may call back and set another focus. The checks below then
    // give the keyboard only to a view that still has the focus, and release it only if nobody
    // does.
    focusView = view;
    if (old) {
        old->looseFocus(nullptr);
    }
    if (view && focusView == view) {
        view->takeFocus(nullptr);
        if (port) {
            port->takeKeyboardFocus();
        }
    } else if (!view && !focusView && port && isUiThread()) {
        port->releaseKeyboardFocus();
    }
}

void CFrame::setModalView(CView* view) {
    modalView = view;
    if (view) {
        view->setDirty(true);
    }
}

int CFrame::runPopup(CDrawContext* context, MenuPopup& popup, const CRect& anchor) {
    if (!port || !isUiThread() || inputEnded) {
        return -1;
    }
    // The context would otherwise show its drawing only when it ends, after the popup has closed.
    if (context) {
        present(context->takeDamage());
    }
    ++busyDepth;
    const int chosen = port->runPopup(popup, anchor);
    if (--busyDepth == 0) {
        releaseRemoved();
    }
    return chosen;
}

void* CFrame::getOuterWindow() const { return port ? port->getOuterWindow() : nullptr; }

void CFrame::present(const CRect& area) {
    if (!port || !isUiThread() || inputEnded) {
        return;
    }
    CRect shown = area;
    shown.bound(CRect(0, 0, size.width(), size.height()));
    if (!shown.isEmpty()) {
        // Cairo must finish pending drawing before the port reads the pixels.
        cairo_surface_flush(backBuffer);
        port->present(shown);
    }
}
