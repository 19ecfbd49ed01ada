#pragma once

// Events sent to an X window as a user's would arrive, for the tests under
// Xvfb. Header-only; include after everything else (Xlib's macros).

#include <X11/Xlib.h>

// A press or release of the left button at (x, y) of window, flushed.
inline void sendButton(Display* display, Window window, int type, int x, int y) {
    XEvent event = {};
    event.xbutton.type = type;
    event.xbutton.display = display;
    event.xbutton.window = window;
    event.xbutton.x = x;
    event.xbutton.y = y;
    event.xbutton.button = Button1;
    event.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
    event.xbutton.same_screen = True;
    XSendEvent(display, window, True, ButtonPressMask | ButtonReleaseMask, &event);
    XFlush(display);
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
