#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>

// Makes the windows of a dialog program transient for (WM_TRANSIENT_FOR) the
// top-level window around an owner window, for a program that does not do it
// itself. The program's windows are those whose _NET_WM_PID is its process
// id, among the root window's children and, where a window manager wraps
// them in frames, their children and grandchildren. The owner's top-level
// window is its nearest ancestor with WM_STATE (which a window manager sets
// on the windows it manages), else its ancestor that is a child of the root.
//
// It speaks to the X server of DISPLAY on a connection of its own, opened by
// start and closed as soon as the dialog's window is attached, or by stop.
// Each poll takes one step of the search: it takes up the server's answers to
// the step before, once they have all come, and sends the next requests. It
// never waits for the server, and an X error (a window that went away between
// a question and a change) is an answer like any other, with no process-wide
// error handler. The search goes on until a viewable window of the program is
// transient for a window; a window of the program that is transient already
// is left as it is.
class DialogWindowAttacher {
public:
    DialogWindowAttacher();
    ~DialogWindowAttacher();

    DialogWindowAttacher(const DialogWindowAttacher&) = delete;
    DialogWindowAttacher& operator=(const DialogWindowAttacher&) = delete;

    // ownerWindow: an X11 window id. Does nothing for 0, or without a display.
    void start(std::uintptr_t ownerWindow, pid_t processId);
    // One step; true while the search goes on.
    bool poll();
    // Ends the search and closes the connection.
    void stop();

    bool isSearching() const { return search != nullptr; }
    // True once the search found the program's viewable window transient.
    bool isAttached() const { return attached; }

private:
    class Search;

    std::unique_ptr<Search> search;
    bool attached = false;
};
