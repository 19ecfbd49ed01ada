#pragma once

// A person at the X server, on a connection of their own: the pointer moves
// and buttons and keys go down and up through the XTEST extension, so the
// server sees the input a user makes (the button state, the implicit grab of
// a press, the window under the pointer) and the windows get it as they would
// a user's. Positions are on the root window. Header-only; include after
// everything else (Xlib's macros).

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

class XTestPerson {
public:
    explicit XTestPerson(const std::string& displayName)
        : display(XOpenDisplay(displayName.c_str())) {
        int event = 0, error = 0, major = 0, minor = 0;
        if (display && !XTestQueryExtension(display, &event, &error, &major, &minor)) {
            XCloseDisplay(display);
            display = nullptr;
        }
    }
    ~XTestPerson() {
        if (display) {
            letGo();
            XCloseDisplay(display);
        }
    }
    XTestPerson(const XTestPerson&) = delete;
    XTestPerson& operator=(const XTestPerson&) = delete;

    bool ready() const { return display != nullptr; }
    Display* connection() const { return display; }

    void moveTo(int x, int y) {
        XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
        XFlush(display);
    }
    void button(bool down, unsigned int number = Button1) {
        XTestFakeButtonEvent(display, number, down ? True : False, CurrentTime);
        XFlush(display);
        if (number == Button1) leftDown = down;
    }
    void key(KeySym sym, bool down) {
        const KeyCode code = XKeysymToKeycode(display, sym);
        if (code == 0) return;
        XTestFakeKeyEvent(display, code, down ? True : False, CurrentTime);
        XFlush(display);
        if (sym == XK_Shift_L) shiftDown = down;
    }
    void tap(KeySym sym) {
        key(sym, true);
        key(sym, false);
    }
    static void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

    // A press at (x, y), held for holdMs, released where it went down.
    void hold(int x, int y, int holdMs) {
        moveTo(x, y);
        pause(20);
        button(true);
        pause(holdMs);
        button(false);
    }
    // A drag by (dx, dy) from (x, y) in steps of about 2 pixels, a few
    // milliseconds apart, as a hand moves.
    void drag(int x, int y, int dx, int dy) {
        moveTo(x, y);
        pause(20);
        button(true);
        pause(30);
        const int steps = std::max(std::abs(dx), std::abs(dy)) / 2;
        for (int i = 1; i <= steps; ++i) {
            moveTo(x + dx * i / steps, y + dy * i / steps);
            pause(8);
        }
        pause(30);
        button(false);
    }

    // Whatever is still held goes up.
    void letGo() {
        if (leftDown) button(false);
        if (shiftDown) key(XK_Shift_L, false);
        XSync(display, False);
    }

private:
    Display* display = nullptr;
    bool leftDown = false;
    bool shiftDown = false;
};
