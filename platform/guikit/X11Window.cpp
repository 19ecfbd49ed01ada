/*
 * Shows a frame in a child window of the host's window, over an X connection of its own, and turns
 * X events into InputEvents. Events flow from the connection through pollEvent() to translate(),
 * which handles exposes and the window's destruction itself and passes on mouse and key input.
 * pointer and buttons remember the state after the last event delivered; key events and the check
 * for a lost release use them. Once destroyed is set, presenting, focus changes and event reading
 * stop. runPopup() reads the same connection in a loop of its own, so while a popup is open the
 * frame's events pass through that loop instead of translate().
 */
#include "platform/guikit/X11Window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <cairo-xlib.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>

#include "platform/guikit/CDrawContext.h"
#include "platform/guikit/GestureStack.h"
#include "platform/guikit/MenuPopup.h"

namespace {

// Errors on our own connection (a parent that went away, focus on a window
// not yet viewable) must not end the host, whose default handler exits: they
// are caught around the calls that can cause them. Errors of other
// connections go on to the handler that was there before.
Display* trappedDisplay = nullptr;
// One slot shared by all traps, so they must not overlap: a second trap opened inside a live one
// would save trapError as its own previous handler.
XErrorHandler previousHandler = nullptr;
int trappedError = 0;
int trapError(Display* display, XErrorEvent* error) {
    if (display == trappedDisplay) {
        trappedError = error->error_code;
        return 0;
    }
    return previousHandler ? previousHandler(display, error) : 0;
}

class ErrorTrap {
public:
    explicit ErrorTrap(Display* display) : display(display) {
        // Settles the requests sent before, so that their errors aren't counted as this trap's.
        XSync(display, False);
        trappedError = 0;
        trappedDisplay = display;
        previousHandler = XSetErrorHandler(trapError);
    }
    ~ErrorTrap() { finish(); }
    // Waits for the server's answers; the first error code, or 0.
    int finish() {
        if (!done) {
            // Errors arrive asynchronously, so the handler must stay in place until the server has
            // processed the requests. done lets the destructor follow an explicit finish() without
            // restoring twice.
            XSync(display, False);
            XSetErrorHandler(previousHandler);
            trappedDisplay = nullptr;
            done = true;
        }
        return trappedError;
    }

private:
    Display* display;
    bool done = false;
};

// X reports the state as it was just before the event, so translate() corrects it by the button or
// Shift key that changed.
long buttonsFromState(unsigned int state) {
    long bits = 0;
    if (state & Button1Mask) bits |= kLButton;
    if (state & Button2Mask) bits |= kMButton;
    if (state & Button3Mask) bits |= kRButton;
    if (state & ShiftMask) bits |= kShift;
    if (state & ControlMask) bits |= kControl;
    if (state & Mod1Mask) bits |= kAlt;
    return bits;
}

// 0 stands for a button the kit doesn't track, such as the wheel, which X sends as buttons 4 and
// up.
long buttonBit(unsigned int button) {
    switch (button) {
        case Button1:
            return kLButton;
        case Button2:
            return kMButton;
        case Button3:
            return kRButton;
        default:
            return 0;
    }
}

unsigned char modifiersFromState(unsigned int state) {
    unsigned char bits = 0;
    if (state & ShiftMask) bits |= MODIFIER_SHIFT;
    if (state & Mod1Mask) bits |= MODIFIER_ALTERNATE;
    if (state & ControlMask) bits |= MODIFIER_CONTROL;
    return bits;
}

// 0 means no virtual key, and translate() then tries the typed character.
unsigned char virtualKeyOf(KeySym sym) {
    switch (sym) {
        case XK_BackSpace:
            return VKEY_BACK;
        case XK_Tab:
            return VKEY_TAB;
        case XK_Return:
            return VKEY_RETURN;
        case XK_KP_Enter:
            return VKEY_ENTER;
        case XK_Escape:
            return VKEY_ESCAPE;
        case XK_End:
        case XK_KP_End:
            return VKEY_END;
        case XK_Home:
        case XK_KP_Home:
            return VKEY_HOME;
        case XK_Left:
        case XK_KP_Left:
            return VKEY_LEFT;
        case XK_Up:
        case XK_KP_Up:
            return VKEY_UP;
        case XK_Right:
        case XK_KP_Right:
            return VKEY_RIGHT;
        case XK_Down:
        case XK_KP_Down:
            return VKEY_DOWN;
        case XK_Page_Up:
            return VKEY_PAGEUP;
        case XK_Page_Down:
            return VKEY_PAGEDOWN;
        case XK_Insert:
            return VKEY_INSERT;
        case XK_Delete:
        case XK_KP_Delete:
            return VKEY_DELETE;
        default:
            break;
    }
    if (sym >= XK_F1 && sym <= XK_F12) {
        // Both ranges run consecutively, so XK_F3 becomes VKEY_F1 + 2.
        return static_cast<unsigned char>(VKEY_F1 + (sym - XK_F1));
    }
    return 0;
}

bool isShiftKey(KeySym sym) { return sym == XK_Shift_L || sym == XK_Shift_R; }

// Waits for input on the connection; false on timeout.
bool waitReadable(Display* display, int timeoutMs) {
    // Sees what is still in the socket, not events Xlib has already queued, so callers must drain
    // or check the queue with XPending first.
    pollfd descriptor = {ConnectionNumber(display), POLLIN, 0};
    return poll(&descriptor, 1, timeoutMs) > 0;
}

// Lets time pass while a popup waits for input or for its grab: a press on
// a gesture stack hands the thread back to the idle call; elsewhere it
// waits in place, for input or for the time given. False when the press
// must end now.
bool waitWithinPress(Display* display, int timeoutMs, bool forInput) {
    if (GestureStack* gesture = GestureStack::current()) {
        return gesture->suspend();
    }
    if (forInput) {
        waitReadable(display, timeoutMs);
    } else {
        // While the grab is retried, events from mapping the popup may already be waiting, and a
        // poll would then return at once instead of pausing.
        std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
    }
    return true;
}

// How long a held button may go without news before the server is asked
// whether it is still down.
constexpr auto kReleaseCheckInterval = std::chrono::milliseconds(250);

}  // namespace

// Returns null when the display can't be opened or the window can't be made, with the connection
// closed again. The result owns both connection and window.
std::unique_ptr<X11Window> X11Window::create(void* parent, CCoord width, CCoord height) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        return nullptr;
    }
    const Window parentWindow = static_cast<Window>(reinterpret_cast<std::uintptr_t>(parent));
    // XCreateWindow returns an id even if the parent is gone; the failure shows up later as an
    // error event, which the trap collects.
    ErrorTrap trap(display);
    XSetWindowAttributes attributes = {};
    attributes.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                            KeyPressMask | KeyReleaseMask | StructureNotifyMask;
    // No background, so the server doesn't clear exposed areas before the back buffer is copied
    // there.
    attributes.background_pixmap = None;
    const Window window = XCreateWindow(
        display, parentWindow, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
        CopyFromParent, InputOutput, CopyFromParent, CWEventMask | CWBackPixmap, &attributes);
    if (XSizeHints* hints = XAllocSizeHints()) {
        hints->flags = PSize | PMinSize | PMaxSize | PBaseSize;
        hints->width = hints->min_width = hints->max_width = hints->base_width = width;
        hints->height = hints->min_height = hints->max_height = hints->base_height = height;
        XSetWMNormalHints(display, window, hints);
        XFree(hints);
    }
    XMapWindow(display, window);
    XWindowAttributes windowAttributes = {};
    // This also yields the visual inherited from the parent, which the cairo surface must match.
    const Status known = XGetWindowAttributes(display, window, &windowAttributes);
    if (trap.finish() != 0 || !known) {
        // The window may not exist, so destroying it can raise an error of its own; the first trap
        // is already finished here.
        ErrorTrap cleanup(display);
        XDestroyWindow(display, window);
        cleanup.finish();
        XCloseDisplay(display);
        return nullptr;
    }
    std::unique_ptr<X11Window> port(new X11Window());
    port->display = display;
    port->window = window;
    port->parentWindow = parentWindow;
    port->width = width;
    port->height = height;
    port->windowSurface =
        cairo_xlib_surface_create(display, window, windowAttributes.visual, width, height);
    XFlush(display);
    return port;
}

X11Window::~X11Window() {
    // The surface refers to the window and the connection, so it goes before both.
    cairo_surface_destroy(windowSurface);
    if (!destroyed) {
        ErrorTrap trap(display);
        XDestroyWindow(display, window);
        trap.finish();
    }
    XCloseDisplay(display);
}

void* X11Window::getOuterWindow() const {
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(window));
}

void X11Window::present(const CRect& area) {
    if (destroyed || !backBuffer || area.isEmpty()) {
        return;
    }
    // The host can destroy the parent, and this window with it, before the DestroyNotify has been
    // read. The trap costs two round trips to the server per call.
    ErrorTrap trap(display);
    copyArea(backBuffer, windowSurface, area);
    if (trap.finish() != 0) {
        destroyed = true;  // the host took the window away
    }
}

void X11Window::takeKeyboardFocus() {
    if (destroyed) {
        return;
    }
    ErrorTrap trap(display);
    Window current = 0;
    int revert = 0;
    XGetInputFocus(display, &current, &revert);
    // A second call while the focus is already here keeps the owner remembered by the first.
    if (current != window) {
        focusBefore = current;
    }
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    trap.finish();
}

void X11Window::releaseKeyboardFocus() {
    if (destroyed) {
        return;
    }
    Window current = 0;
    int revert = 0;
    {
        ErrorTrap trap(display);
        XGetInputFocus(display, &current, &revert);
        if (trap.finish() != 0 || current != window) {
            return;  // somebody else has taken it meanwhile
        }
    }
    // The window of before may have gone; the host's window is there.
    const Window before = focusBefore != None ? focusBefore : parentWindow;
    focusBefore = 0;
    ErrorTrap trap(display);
    XSetInputFocus(display, before, RevertToParent, CurrentTime);
    // finish() closes this trap before the fallback opens the next one. An error here means that
    // the remembered window is gone or can't take the focus.
    if (trap.finish() != 0 && before != parentWindow) {
        ErrorTrap fallback(display);
        XSetInputFocus(display, parentWindow, RevertToParent, CurrentTime);
        fallback.finish();
    }
}

// Fills event and returns true for input the frame should see; returns false for events handled
// here or dropped.
bool X11Window::translate(void* xevent, InputEvent& event) {
    XEvent& xe = *static_cast<XEvent*>(xevent);
    switch (xe.type) {
        case Expose:
            if (xe.xexpose.window == window) {
                present(
                    CRect(CPoint(xe.xexpose.x, xe.xexpose.y), xe.xexpose.width, xe.xexpose.height));
            }
            return false;
        case DestroyNotify:
            if (xe.xdestroywindow.window == window) {
                destroyed = true;
            }
            return false;
        case ButtonPress:
        case ButtonRelease: {
            const long bit = buttonBit(xe.xbutton.button);
            if (!bit || xe.xbutton.window != window) {
                return false;  // the wheel, or another window
            }
            const long state = buttonsFromState(xe.xbutton.state);
            const bool down = xe.type == ButtonPress;
            event.type = down ? InputEvent::Type::mouseDown : InputEvent::Type::mouseUp;
            // Shift with a left press goes from 8 to 9, and the release from 9 back to 8.
            event.buttons = down ? (state | bit) : (state & ~bit);
            event.where = CPoint(xe.xbutton.x, xe.xbutton.y);
            break;
        }
        case MotionNotify: {
            // Merge the moves that follow at once, but none from beyond a
            // release or a key: those belong after this move.
            XEvent latest = xe;
            // With moves to x = 10, 12 and 15 followed by a release, one move to 15 is delivered
            // and the release stays queued. Peeking leaves the first event of another kind in
            // place.
            while (XPending(display) > 0) {
                XEvent next;
                XPeekEvent(display, &next);
                if (next.type != MotionNotify || next.xmotion.window != window) {
                    break;
                }
                XNextEvent(display, &latest);
            }
            event.type = InputEvent::Type::mouseMove;
            event.buttons = buttonsFromState(latest.xmotion.state);
            event.where = CPoint(latest.xmotion.x, latest.xmotion.y);
            break;
        }
        case KeyPress:
        case KeyRelease: {
            char text[8] = {};
            KeySym sym = NoSymbol;
            const int length = XLookupString(&xe.xkey, text, sizeof(text) - 1, &sym, nullptr);
            const long state = buttonsFromState(xe.xkey.state);
            if (isShiftKey(sym)) {
                // A modifier change counts for a press being tracked.
                event.type = InputEvent::Type::mouseMove;
                event.buttons = xe.type == KeyPress ? (state | kShift) : (state & ~kShift);
                event.where = pointer;
                break;
            }
            if (xe.type == KeyRelease) {
                return false;
            }
            event.type = InputEvent::Type::keyDown;
            event.where = pointer;
            event.buttons = state;
            event.key.virt = virtualKeyOf(sym);
            event.key.modifier = modifiersFromState(xe.xkey.state);
            // A virtual key wins over its character: Return yields a text byte too, but goes out
            // as VKEY_RETURN with character 0.
            event.key.character =
                (event.key.virt == 0 && length == 1) ? static_cast<unsigned char>(text[0]) : 0;
            // Control or Alt pressed alone gives neither, and is dropped.
            if (event.key.virt == 0 && event.key.character == 0) {
                return false;
            }
            break;
        }
        default:
            return false;
    }
    // Reached only by events that are passed on, so ignored ones leave the remembered state alone.
    pointer = event.where;
    buttons = event.buttons;
    return true;
}

bool X11Window::pollEvent(InputEvent& event) {
    // Keeps reading past events that translate() consumes, and stops if one of them was the
    // window's destruction.
    while (!destroyed && XPending(display) > 0) {
        XEvent xe;
        XNextEvent(display, &xe);
        if (translate(&xe, event)) {
            lastNews = std::chrono::steady_clock::now();
            return true;
        }
    }
    return false;
}

WaitResult X11Window::waitEvent(InputEvent& event, int timeoutMs) {
    if (pollEvent(event)) {
        return WaitResult::event;
    }
    if (destroyed) {
        return WaitResult::finished;
    }
    // Readable data may hold nothing but an expose, so this can end in a timeout sooner than
    // timeoutMs.
    if (timeoutMs > 0 && waitReadable(display, timeoutMs) && pollEvent(event)) {
        return WaitResult::event;
    }
    // A release can be lost (a grab taken by someone else): after a while
    // without news, ask the server.
    const auto now = std::chrono::steady_clock::now();
    if ((buttons & kAnyMouseButton) && now - lastNews >= kReleaseCheckInterval) {
        // Restarts the interval, so the server is asked at most once per 250 ms.
        lastNews = now;
        Window root = 0, child = 0;
        int rootX = 0, rootY = 0, x = 0, y = 0;
        unsigned int mask = 0;
        ErrorTrap trap(display);  // the host may have taken the window away
        const Bool known =
            XQueryPointer(display, window, &root, &child, &rootX, &rootY, &x, &y, &mask);
        if (trap.finish() != 0) {
            destroyed = true;
            return WaitResult::finished;
        }
        // known is False when the pointer is on another screen, and x and y are of no use then.
        // Otherwise, with no button down any more, the release that didn't arrive is made up here.
        if (known && !(buttonsFromState(mask) & kAnyMouseButton)) {
            event.type = InputEvent::Type::mouseUp;
            event.where = CPoint(x, y);
            event.buttons = buttonsFromState(mask);
            pointer = event.where;
            buttons = event.buttons;
            return WaitResult::event;
        }
    }
    return destroyed ? WaitResult::finished : WaitResult::timeout;
}

int X11Window::runPopup(MenuPopup& popup, const CRect& anchor) {
    if (destroyed) {
        return -1;
    }
    const int screen = DefaultScreen(display);
    const Window root = RootWindow(display, screen);
    const CRect size = popup.getSize();
    int x = 0, y = 0;
    Window child = 0;
    {
        ErrorTrap trap(display);
        // The popup opens at the anchor's lower left corner, translated from window to root
        // coordinates.
        XTranslateCoordinates(display, window, root, anchor.left, anchor.bottom, &x, &y, &child);
        if (trap.finish() != 0) {
            destroyed = true;
            return -1;
        }
    }
    const int screenWidth = DisplayWidth(display, screen);
    const int screenHeight = DisplayHeight(display, screen);
    if (y + size.height() > screenHeight) {
        // Flips above the anchor when it would run off the bottom: on a screen 1080 high, a popup
        // of 100 for an anchor of 20 ending at 1050 goes to 1050 - 20 - 100 = 930. Without room
        // there it is set against the bottom edge, or at 0 if it is taller than the screen.
        const int above = y - anchor.height() - size.height();
        y = above >= 0 ? above : std::max(0, screenHeight - size.height());
    }
    // max comes last, so a popup wider than the screen starts at 0 and loses its right side.
    x = std::max(0, std::min(x, screenWidth - size.width()));

    XSetWindowAttributes attributes = {};
    // Keeps the window manager from decorating or placing the popup.
    attributes.override_redirect = True;
    attributes.save_under = True;
    attributes.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                            KeyPressMask | StructureNotifyMask;
    const Window popupWindow =
        XCreateWindow(display, root, x, y, static_cast<unsigned>(size.width()),
                      static_cast<unsigned>(size.height()), 0, CopyFromParent, InputOutput,
                      CopyFromParent, CWOverrideRedirect | CWSaveUnder | CWEventMask, &attributes);
    XMapRaised(display, popupWindow);
    cairo_surface_t* image =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.width(), size.height());
    cairo_surface_t* popupSurface = cairo_xlib_surface_create(
        display, popupWindow, DefaultVisual(display, screen), size.width(), size.height());
    auto redraw = [&] {
        {
            // Drawn whole into the image first and then copied, so no half-drawn state shows; the
            // context ends before the flush.
            CDrawContext context(image);
            popup.draw(&context);
        }
        cairo_surface_flush(image);
        copyArea(image, popupSurface, size);
        XFlush(display);
    };

    // The grab needs the window on screen; it may take a moment to map.
    XSync(display, False);
    bool grabbed = false;
    // At most 100 tries: about a second when waiting in place, or as many resumes on a gesture
    // stack.
    for (int attempt = 0; attempt < 100 && !grabbed; ++attempt) {
        // With owner_events False, pointer events are reported relative to the popup even outside
        // it, which is how a press outside is noticed below.
        grabbed =
            XGrabPointer(display, popupWindow, False,
                         ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
                         GrabModeAsync, None, None, CurrentTime) == GrabSuccess;
        if (!grabbed && !waitWithinPress(display, 10, false)) {
            break;
        }
    }
    XGrabKeyboard(display, popupWindow, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    redraw();

    int chosen = -1;
    // Without the pointer grab a press outside would go unseen, so the popup is closed again as a
    // cancel.
    bool done = !grabbed;
    bool pressedInside = false;
    bool moved = false;
    while (!done) {
        if (XPending(display) == 0) {
            // Escape, a pick or a press outside ends the popup; so does the
            // end of the press (the window closes), as a cancel.
            done = !waitWithinPress(display, 50, true);
            continue;
        }
        XEvent xe;
        XNextEvent(display, &xe);
        switch (xe.type) {
            case Expose:
                if (xe.xexpose.window == popupWindow) {
                    redraw();
                } else if (xe.xexpose.window == window) {
                    present(CRect(0, 0, width, height));
                }
                break;
            case DestroyNotify:
                if (xe.xdestroywindow.window == window) {
                    destroyed = true;
                    done = true;
                }
                break;
            case MotionNotify: {
                moved = true;
                const int entry = popup.entryAt(CPoint(xe.xmotion.x, xe.xmotion.y));
                // Redraws only on a change; leaving the entries gives -1 and clears the highlight.
                if (entry != popup.getHighlight()) {
                    popup.setHighlight(entry);
                    redraw();
                }
                break;
            }
            case ButtonPress:
                if (!buttonBit(xe.xbutton.button)) {
                    break;  // the wheel
                }
                if (size.pointInside(CPoint(xe.xbutton.x, xe.xbutton.y))) {
                    pressedInside = true;
                } else {
                    done = true;  // a press outside cancels
                }
                break;
            case ButtonRelease: {
                if (!buttonBit(xe.xbutton.button)) {
                    break;
                }
                const int entry = popup.entryAt(CPoint(xe.xbutton.x, xe.xbutton.y));
                // The release of the click that opened the popup may land on an entry. It chooses
                // nothing unless the pointer has moved or a press inside came first, so both
                // click, click and press, drag, release work.
                if (entry >= 0 && (pressedInside || moved)) {
                    chosen = entry;
                    done = true;
                }
                break;
            }
            case KeyPress: {
                const KeySym sym = XLookupKeysym(&xe.xkey, 0);
                if (sym == XK_Escape) {
                    done = true;
                } else if (sym == XK_Return || sym == XK_KP_Enter) {
                    // With no highlight this is -1, which ends as a cancel.
                    chosen = popup.getHighlight();
                    done = true;
                } else if (sym == XK_Up || sym == XK_Down) {
                    popup.moveHighlight(sym == XK_Up ? -1 : 1);
                    redraw();
                } else if (sym == XK_Left || sym == XK_Right) {
                    popup.moveHighlightColumn(sym == XK_Left ? -1 : 1);
                    redraw();
                }
                break;
            }
            default:
                break;
        }
    }
    XUngrabKeyboard(display, CurrentTime);
    XUngrabPointer(display, CurrentTime);
    cairo_surface_destroy(popupSurface);
    cairo_surface_destroy(image);
    XDestroyWindow(display, popupWindow);
    XSync(display, False);
    // The release of the press that opened the popup may have been read by this loop, and
    // waitEvent() would otherwise still take the button as held.
    buttons &= ~kAnyMouseButton;
    return popup.isSelectable(chosen) ? chosen : -1;
}
