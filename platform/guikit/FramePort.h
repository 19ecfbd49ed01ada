#pragma once

// Where a frame shows its pixels and where its input comes from. The frame
// draws into its own image (the back buffer) and hands finished areas to the
// port; the port delivers the input events. Two ports exist: the X11 child
// window of a host's window, and the offscreen window of tests and renders.

#include <cairo.h>

#include "platform/guikit/CRect.h"
#include "platform/guikit/InputEvent.h"

class MenuPopup;

class FramePort {
public:
    virtual ~FramePort() = default;

    // The frame's back buffer: the port copies from it when it shows an area,
    // also on its own (an X11 expose).
    virtual void setBackBuffer(cairo_surface_t* image) = 0;

    // Shows an area of the back buffer.
    virtual void present(const CRect& area) = 0;

    // The next waiting event, without blocking; false when none waits.
    virtual bool pollEvent(InputEvent& event) = 0;

    // Waits up to timeoutMs for the next event (used while a press is
    // tracked; 0 only looks).
    virtual WaitResult waitEvent(InputEvent& event, int timeoutMs) = 0;

    // Shows a modal popup below anchor (frame coordinates) and returns the
    // index of the entry chosen, or -1 when the user cancelled. On a gesture
    // stack it suspends the press while it waits for the user; a press that
    // is ended meanwhile cancels it.
    virtual int runPopup(MenuPopup& popup, const CRect& anchor) = 0;

    // Asks for the keyboard, for in-place text editing.
    virtual void takeKeyboardFocus() {}
    // Gives the keyboard back to the window that had it before, once the
    // edit has ended.
    virtual void releaseKeyboardFocus() {}

    // The platform window the frame lives in, or null.
    virtual void* getOuterWindow() const { return nullptr; }

protected:
    // Replaces area of target with the same area of image (both in the same
    // coordinates) and flushes target.
    static void copyArea(cairo_surface_t* image, cairo_surface_t* target, const CRect& area);
};
