#pragma once

// The window contents: a flat list of views over a background, drawn into an
// image (the back buffer) and shown through a port (an X11 child window of
// the host's window, or an offscreen window). The frame owns the views added
// to it. Input is taken up in idle: a press goes to the topmost view under
// the pointer (or to the modal view while one is set), keys go to the view
// with keyboard focus. Each press runs on a gesture stack of its own, so a
// control's tracking loop (a drag, a held button, an open popup) goes on
// across idle calls and never holds the host's thread. Drawing happens only
// on the thread that made the frame.

#include <cairo.h>

#include <memory>
#include <thread>
#include <vector>

#include "platform/guikit/CView.h"
#include "platform/guikit/GestureStack.h"

class AEffGUIEditor;
class CBitmap;
class FramePort;
class MenuPopup;
struct InputEvent;

class CFrame : public CView {
public:
    // systemWindow: the host's parent window (an X11 window id), or the
    // handle of an OffscreenWindow; null gives a frame that only draws into
    // its back buffer.
    CFrame(const CRect& size, void* systemWindow, AEffGUIEditor* editor);
    ~CFrame() override;

    // Takes over the creator's reference of the view.
    bool addView(CView* view);
    // Takes the view out; with release, drops the frame's reference (later,
    // when the frame is busy with an event, so a view can remove itself).
    bool removeView(CView* view, bool release = true);
    void removeAll(bool release = true);
    bool isChild(const CView* view) const;
    long getNbViews() const { return static_cast<long>(views.size()); }
    CView* getView(long index) const;

    // The background bitmap drawn under every view (remembered while held).
    void setBackground(CBitmap* bitmap);
    CBitmap* getBackground() const { return background; }

    void draw(CDrawContext* context) override;
    void mouse(CDrawContext* context, CPoint& where) override;
    bool onKeyDown(VstKeyCode& keyCode) override;

    // Goes on with the press in progress, takes up waiting input, then draws
    // what is dirty and shows it. Returns without waiting for input.
    void idle();

    // Whether a press is being tracked across idle calls.
    bool isTrackingPress() const { return gesture.isActive(); }

    // Ends input for good before the frame goes (an owner calls it before it
    // tears its views down; the destructor calls it too): a press in
    // progress ends at once as if its button went up or its popup was
    // cancelled, and nothing is drawn or shown afterwards.
    void endInput();

    // Draws one view now: the background under it, the view, and the modal
    // view again where it covers it.
    void drawView(CDrawContext* context, CView* view);
    // Draws every dirty view (everything when the frame itself is dirty).
    void drawDirtyViews(CDrawContext* context);

    // The view with keyboard focus: the old one loses it, the new one takes it.
    void setFocusView(CView* view);
    CView* getFocusView() const { return focusView; }

    // A view above all others that takes every press while set (a splash).
    void setModalView(CView* view);
    CView* getModalView() const { return modalView; }

    // Shows what context has drawn, then a popup below anchor; returns the
    // entry chosen or -1.
    int runPopup(CDrawContext* context, MenuPopup& popup, const CRect& anchor);

    AEffGUIEditor* getEditor() const { return editor; }
    void* getSystemWindow() const { return systemWindow; }
    // The window the frame shows in (an X11 window id), or null.
    void* getOuterWindow() const;
    FramePort* getPort() const { return port; }
    cairo_surface_t* getBackBuffer() const { return backBuffer; }

    // Shows an area of the back buffer through the port.
    void present(const CRect& area);

    // Whether the caller is on the thread that made the frame; drawing and
    // input run only there.
    bool isUiThread() const { return std::this_thread::get_id() == uiThread; }

private:
    void dispatch(const InputEvent& event);
    void runPress(const InputEvent& event);
    CView* viewAt(const CPoint& where) const;
    void drawBackground(CDrawContext* context, const CRect& area);
    void drawClipped(CDrawContext* context, CView* view, const CRect& area);
    void releaseRemoved();

    AEffGUIEditor* editor = nullptr;
    void* systemWindow = nullptr;
    FramePort* port = nullptr;
    std::unique_ptr<FramePort> ownedPort;
    cairo_surface_t* backBuffer = nullptr;
    std::vector<CView*> views;
    std::vector<CView*> removedViews;
    CBitmap* background = nullptr;
    CView* focusView = nullptr;
    CView* modalView = nullptr;
    int busyDepth = 0;
    bool inIdle = false;
    bool closing = false;
    bool inputEnded = false;
    GestureStack gesture;
    std::thread::id uiThread;
};
