#pragma once

// A press of the mouse, run on a stack of its own. A control tracks its
// press in a loop that waits for the next event: a knob drag, a held button,
// an open popup. In a host that loop must not hold the host's thread, which
// calls the editor's idle and has its own work to do in between. So the
// frame runs each press on a gesture stack: where the loop would wait, it
// suspends, which returns to the idle call that ran it, and the next idle
// call resumes it where it stopped. Once a gesture is asked to finish (the
// window closes), every suspend returns false at once, so the loop ends as
// if the button had gone up or the popup had been cancelled.
//
// User-interface thread only; one gesture at a time on a stack.

#include <ucontext.h>

#include <cstddef>
#include <functional>

class GestureStack {
public:
    GestureStack() = default;
    // Finishes a gesture still suspended, then frees the stack.
    ~GestureStack();

    GestureStack(const GestureStack&) = delete;
    GestureStack& operator=(const GestureStack&) = delete;

    // Runs body on the gesture stack until it suspends or returns. False,
    // with body not run, when a gesture is active already or no stack could
    // be had.
    bool start(std::function<void()> body);
    // Goes on with a suspended gesture until it suspends again or returns.
    void resume();
    // Makes every suspend of the gesture return false from now on and runs
    // it to its end. From inside the gesture itself it only marks it.
    void finish();

    // Started and not yet returned.
    bool isActive() const { return active; }

    // From inside a gesture: hands the thread back to the idle call that
    // started or resumed it. True when the gesture goes on, false when it
    // must end now.
    bool suspend();

    // The gesture running on the calling thread, or null (then a caller that
    // must wait waits in place).
    static GestureStack* current();

private:
    static void entry();
    bool allocateStack();
    void switchIn();
    void switchOut(bool ending);
    void arrived();

    std::function<void()> body;
    bool active = false;
    bool finishing = false;

    char* mapping = nullptr;  // guard page, then the stack
    std::size_t mappingSize = 0;
    ucontext_t gestureContext = {};
    ucontext_t callerContext = {};

    // What the address and thread sanitizers need to follow the switches
    // (unused in other builds).
    struct SanitizerMarks {
        void* callerFakeStack = nullptr;
        void* gestureFakeStack = nullptr;
        const void* callerStackBottom = nullptr;
        std::size_t callerStackSize = 0;
        void* gestureFiber = nullptr;
        void* callerFiber = nullptr;
    };
    SanitizerMarks marks;
};
