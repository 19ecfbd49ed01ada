// A stand-in for a dialog program such as zenity, for the tests of dialog
// windows under Xvfb. It takes a dialog program's arguments and makes its
// windows as a GTK program does: a client leader that is never mapped and the
// dialog's top-level window, both naming this process in _NET_WM_PID. Then it
// waits for its user until it is ended, or its display goes.
//   --title=TEXT          the dialog window's name (default "dialog")
//   --transient-for=ID    the dialog window is transient for that window
// Other arguments are taken and ignored.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <string>

namespace {

void nameProcess(Display* display, Window window) {
    // Xlib passes 32-bit property items as longs.
    const long processId = ::getpid();
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&processId), 1);
}

}  // namespace

int main(int argc, char** argv) {
    std::string title = "dialog";
    Window transientFor = None;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--title=", 0) == 0) {
            title = argument.substr(8);
        } else if (argument.rfind("--transient-for=", 0) == 0) {
            transientFor = std::stoul(argument.substr(16));
        }
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    nameProcess(display, XCreateSimpleWindow(display, root, -1, -1, 1, 1, 0, 0, 0));
    const Window dialog = XCreateSimpleWindow(display, root, 0, 0, 300, 200, 0, 0, 0);
    nameProcess(display, dialog);
    XStoreName(display, dialog, title.c_str());
    if (transientFor != None) {
        XSetTransientForHint(display, dialog, transientFor);
    }
    XMapWindow(display, dialog);
    XEvent event;
    for (;;) {
        XNextEvent(display, &event);  // ends the program when the display goes
    }
}
