/*
 * Runs a function on a separately mapped stack with ucontext switches, so that a blocking loop can
 * pause and go on later. start() and resume() enter through switchIn(), and control comes back
 * when the body suspends or returns, both through switchOut(). runningGesture is set for as long
 * as the gesture stack is in use, and the checks in start, resume, finish and suspend depend on
 * it. In sanitizer builds both switches are also announced, in a fixed order around swapcontext.
 */
#include "platform/guikit/GestureStack.h"

#include <sys/mman.h>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GESTURE_STACK_ASAN 1
#endif
#if __has_feature(thread_sanitizer)
#define GESTURE_STACK_TSAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define GESTURE_STACK_ASAN 1
#endif
#if defined(__SANITIZE_THREAD__)
#define GESTURE_STACK_TSAN 1
#endif

#if defined(GESTURE_STACK_ASAN)
#include <sanitizer/common_interface_defs.h>
#endif
#if defined(GESTURE_STACK_TSAN)
#include <sanitizer/tsan_interface.h>
#endif

namespace {

// Room for a control's tracking and drawing, text layout included; pages
// are only touched as the stack grows.
constexpr std::size_t kStackSize = 2 * 1024 * 1024;

thread_local GestureStack* runningGesture = nullptr;
// Carries the object to entry(), because makecontext portably passes int arguments but not a
// pointer; entry() clears it again.
thread_local GestureStack* startingGesture = nullptr;

}  // namespace

GestureStack::~GestureStack() {
    // A suspended gesture still has live frames on the mapping, so it must run out before the
    // munmap below.
    if (active && runningGesture != this) {
        finish();
    }
    if (mapping) {
        munmap(mapping, mappingSize);
    }
}

GestureStack* GestureStack::current() { return runningGesture; }

bool GestureStack::allocateStack() {
    if (mapping) {
        return true;
    }
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t size = kStackSize + page;
    void* memory =
        mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (memory == MAP_FAILED) {
        return false;
    }
    // A stack that overflows faults on the guard page instead of writing
    // over whatever lies below.
    mprotect(memory, page, PROT_NONE);
    mapping = static_cast<char*>(memory);
    mappingSize = size;
    return true;
}

bool GestureStack::start(std::function<void()> newBody) {
    if (active || !newBody || runningGesture || !allocateStack()) {
        return false;
    }
    if (getcontext(&gestureContext) != 0) {
        return false;
    }
    // The guard page lies at the low end, so the usable stack begins one page into the mapping;
    // with 4096-byte pages that is offset 4096 of 2101248 bytes.
    const std::size_t guard = mappingSize - kStackSize;
    gestureContext.uc_stack.ss_sp = mapping + guard;
    gestureContext.uc_stack.ss_size = kStackSize;
    // With no successor context, returning from entry() would end the thread; entry() therefore
    // leaves through switchOut(true).
    gestureContext.uc_link = nullptr;
    makecontext(&gestureContext, &GestureStack::entry, 0);
    body = std::move(newBody);
    active = true;
    finishing = false;
    // The last gesture's fake stack went with it.
    marks.gestureFakeStack = nullptr;
#if defined(GESTURE_STACK_TSAN)
    marks.gestureFiber = __tsan_create_fiber(0);
#endif
    startingGesture = this;
    // The body may already have returned when this comes back, so true means that it ran, not that
    // it is still active.
    switchIn();
    return true;
}

void GestureStack::resume() {
    if (active && runningGesture == nullptr) {
        switchIn();
    }
}

void GestureStack::finish() {
    finishing = true;
    if (runningGesture == this) {
        return;
    }
    // A suspend no longer switches out once finishing is set, so one switch carries the body to
    // its end.
    while (active && runningGesture == nullptr) {
        switchIn();
    }
}

bool GestureStack::suspend() {
    if (runningGesture != this || finishing) {
        return false;
    }
    switchOut(false);
    return !finishing;
}

void GestureStack::entry() {
    GestureStack* self = startingGesture;
    startingGesture = nullptr;
    self->arrived();
    self->body();
    // Destroys what the body captured while still on its stack; active is cleared before the last
    // switch because switchIn() reads it afterwards.
    self->body = nullptr;
    self->active = false;
    self->switchOut(true);
    // A gesture that has returned is never switched to again.
}

void GestureStack::switchIn() {
    runningGesture = this;
#if defined(GESTURE_STACK_ASAN)
    __sanitizer_start_switch_fiber(&marks.callerFakeStack, mapping + (mappingSize - kStackSize),
                                   kStackSize);
#endif
#if defined(GESTURE_STACK_TSAN)
    marks.callerFiber = __tsan_get_current_fiber();
    __tsan_switch_to_fiber(marks.gestureFiber, 0);
#endif
    swapcontext(&callerContext, &gestureContext);
#if defined(GESTURE_STACK_ASAN)
    __sanitizer_finish_switch_fiber(marks.callerFakeStack, nullptr, nullptr);
#endif
    runningGesture = nullptr;
#if defined(GESTURE_STACK_TSAN)
    if (!active) {
        __tsan_destroy_fiber(marks.gestureFiber);
        marks.gestureFiber = nullptr;
    }
#endif
}

void GestureStack::switchOut(bool ending) {
#if defined(GESTURE_STACK_ASAN)
    // A gesture that ends leaves no fake stack behind.
    __sanitizer_start_switch_fiber(ending ? nullptr : &marks.gestureFakeStack,
                                   marks.callerStackBottom, marks.callerStackSize);
#else
    (void)ending;
#endif
#if defined(GESTURE_STACK_TSAN)
    __tsan_switch_to_fiber(marks.callerFiber, 0);
#endif
    swapcontext(&gestureContext, &callerContext);
    arrived();
}

void GestureStack::arrived() {
#if defined(GESTURE_STACK_ASAN)
    __sanitizer_finish_switch_fiber(marks.gestureFakeStack, &marks.callerStackBottom,
                                    &marks.callerStackSize);
#endif
}
