#pragma once

// Events sent to an X window as a user's would arrive, and the user's side of
// a popup, for the tests under Xvfb. Header-only; include after everything
// else (Xlib's macros).

#include <X11/Xlib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

// A pointer event at (x, y) of window with the given button state, flushed:
// MotionNotify moves the pointer, ButtonPress and ButtonRelease are of the
// left button.
inline void sendPointer(Display* display, Window window, int type, int x, int y,
                        unsigned int state) {
    XEvent event = {};
    event.type = type;
    if (type == MotionNotify) {
        event.xmotion.display = display;
        event.xmotion.window = window;
        event.xmotion.x = x;
        event.xmotion.y = y;
        event.xmotion.state = state;
        event.xmotion.same_screen = True;
        XSendEvent(display, window, True, PointerMotionMask, &event);
    } else {
        event.xbutton.display = display;
        event.xbutton.window = window;
        event.xbutton.x = x;
        event.xbutton.y = y;
        event.xbutton.button = Button1;
        event.xbutton.state = state;
        event.xbutton.same_screen = True;
        XSendEvent(display, window, True, ButtonPressMask | ButtonReleaseMask, &event);
    }
    XFlush(display);
}

// A press or release of the left button at (x, y) of window, flushed; the
// release carries the held button in its state.
inline void sendButton(Display* display, Window window, int type, int x, int y) {
    sendPointer(display, window, type, x, y, type == ButtonRelease ? Button1Mask : 0);
}

// A press and release of the left button at (x, y) of window.
inline void click(Display* display, Window window, int x, int y) {
    sendButton(display, window, ButtonPress, x, y);
    sendButton(display, window, ButtonRelease, x, y);
}

// Queues a key press; the caller flushes.
inline void sendKey(Display* display, Window window, KeySym sym) {
    XEvent key = {};
    key.xkey.type = KeyPress;
    key.xkey.display = display;
    key.xkey.window = window;
    key.xkey.keycode = XKeysymToKeycode(display, sym);
    key.xkey.same_screen = True;
    XSendEvent(display, window, True, KeyPressMask, &key);
}

// Calls visit(window) for each shown popup (a mapped override-redirect
// top-level window) until it returns false.
template <typename Visit>
void visitShownPopups(Display* display, Visit visit) {
    Window root = 0, parent = 0;
    Window* list = nullptr;
    unsigned int count = 0;
    XQueryTree(display, DefaultRootWindow(display), &root, &parent, &list, &count);
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, list[i], &attributes) && attributes.override_redirect &&
            attributes.map_state == IsViewable && !visit(list[i])) {
            break;
        }
    }
    if (list) XFree(list);
}

// Whether a popup shows (a mapped override-redirect top-level window).
inline bool isAnyPopupShown(Display* display) {
    bool shown = false;
    visitShownPopups(display, [&](Window) {
        shown = true;
        return false;
    });
    return shown;
}

// Calls step() every 10 ms until done() or the attempts run out.
template <typename Step, typename Done>
void stepUntil(Step step, Done done, int attempts = 500) {
    for (int attempt = 0; attempt < attempts && !done(); ++attempt) {
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Plays the user at an open popup from a connection of its own: waits for
// the first popup shown and presses keys in it.
class PopupUser {
public:
    PopupUser(const std::string& displayName, std::vector<KeySym> keys)
        : worker([this, displayName, keys] { run(displayName, keys); }) {}
    ~PopupUser() {
        done = true;
        worker.join();
    }
    bool sawPopup() const { return seen; }

private:
    void run(const std::string& displayName, const std::vector<KeySym>& keys) {
        Display* display = XOpenDisplay(displayName.c_str());
        if (!display) return;
        stepUntil(
            [&] {
                visitShownPopups(display, [&](Window popup) {
                    for (KeySym sym : keys) sendKey(display, popup, sym);
                    XFlush(display);
                    seen = true;
                    return false;
                });
            },
            [&] { return done || seen; }, 1000);
        XCloseDisplay(display);
    }

    std::atomic<bool> done{false};
    std::atomic<bool> seen{false};
    std::thread worker;
};
