#pragma once

// One piece of user input as the kit's event sources deliver it: the X11
// window in a host, or a script in the tests.

#include "platform/guikit/CPoint.h"
#include "platform/vst2/AEffEditor.h"

// Bits of CDrawContext::getMouseButtons: the buttons held and the modifier
// keys down at the same moment.
enum CButton : long {
    kLButton = 1,
    kMButton = 2,
    kRButton = 4,
    kShift = 8,
    kControl = 16,
    kAlt = 32,
};

inline constexpr long kAnyMouseButton = kLButton | kMButton | kRButton;
inline constexpr long kModifierKeys = kShift | kControl | kAlt;

struct InputEvent {
    enum class Type {
        mouseDown,  // a button went down; buttons holds it and the modifiers
        mouseUp,    // a button went up; buttons holds what is still down
        mouseMove,  // the pointer moved, or a modifier key changed
        keyDown,    // a key for the view that has keyboard focus
    };

    Type type = Type::mouseMove;
    CPoint where;      // frame coordinates
    long buttons = 0;  // CButton bits after the event
    VstKeyCode key = {0, 0, 0};
};

// What waiting for the next event brought.
enum class WaitResult {
    event,     // an event arrived
    timeout,   // nothing within the time asked for (X11 only)
    finished,  // the source has nothing more to give (a script that ran out)
};
