#pragma once

// The frame's port in a host: a child window of the window the host passes
// to the editor's open, on a display connection of our own. Events are read
// when the frame asks, in idle calls: a press or an open popup that waits
// for input hands the thread back to the idle call (on its gesture stack)
// instead of blocking. Exposes are answered from the frame's back buffer.
// Popups are override-redirect windows with the pointer and keyboard
// grabbed.

#include <chrono>
#include <memory>

#include "platform/guikit/FramePort.h"

struct _XDisplay;

class X11Window : public FramePort {
public:
    // Opens the display named by DISPLAY and makes the child window of parent
    // (an X11 window id cast to a pointer); null when either fails.
    static std::unique_ptr<X11Window> create(void* parent, CCoord width, CCoord height);
    ~X11Window() override;

    X11Window(const X11Window&) = delete;
    X11Window& operator=(const X11Window&) = delete;

    void setBackBuffer(cairo_surface_t* image) override { backBuffer = image; }
    void present(const CRect& area) override;
    bool pollEvent(InputEvent& event) override;
    WaitResult waitEvent(InputEvent& event, int timeoutMs) override;
    int runPopup(MenuPopup& popup, const CRect& anchor) override;
    void takeKeyboardFocus() override;
    void releaseKeyboardFocus() override;
    void* getOuterWindow() const override;

    unsigned long getWindow() const { return window; }

private:
    X11Window() = default;
    bool translate(void* xevent, InputEvent& event);

    _XDisplay* display = nullptr;
    unsigned long window = 0;
    unsigned long parentWindow = 0;
    unsigned long focusBefore = 0;  // the window that had the keyboard before an edit
    cairo_surface_t* windowSurface = nullptr;
    cairo_surface_t* backBuffer = nullptr;
    CCoord width = 0;
    CCoord height = 0;
    bool destroyed = false;
    CPoint pointer;
    long buttons = 0;
    std::chrono::steady_clock::time_point lastNews;  // of the input
};
