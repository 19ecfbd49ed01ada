#pragma once

// Input written in advance, for tests and renders: presses, drags and
// releases of the mouse with modifier keys, keys, and the answers that popups
// will get. Events are taken in order; a popup takes the next answer, and
// cancels when there is none.

#include <deque>

#include "platform/guikit/InputEvent.h"

class ScriptedInput {
public:
    // A button goes down at (x, y); modifiers are kShift, kControl, kAlt bits.
    ScriptedInput& press(CCoord x, CCoord y, long modifiers = 0, long button = kLButton);
    // The pointer moves with the buttons held so far.
    ScriptedInput& drag(CCoord x, CCoord y, long modifiers = 0);
    // The pointer moves with no button held.
    ScriptedInput& hover(CCoord x, CCoord y, long modifiers = 0);
    // Every button goes up at (x, y), or where the pointer is.
    ScriptedInput& release(CCoord x, CCoord y, long modifiers = 0);
    ScriptedInput& release();
    // press and release at one point.
    ScriptedInput& click(CCoord x, CCoord y, long modifiers = 0);

    ScriptedInput& key(const VstKeyCode& code);
    ScriptedInput& virtualKey(unsigned char virt, unsigned char modifier = 0);
    ScriptedInput& typeText(const char* text);

    // The next popup picks this entry, or is cancelled.
    ScriptedInput& chooseMenuEntry(int index);
    ScriptedInput& cancelMenu();

    // While kept open, a script that has run out waits for more as a person
    // would: a press stays down and a popup stays open until the next events
    // or answer are added. Otherwise running out ends the press and cancels
    // the popup.
    ScriptedInput& keepOpen(bool open = true);
    bool isKeptOpen() const { return keptOpen; }

    bool nextEvent(InputEvent& event);
    // The next popup answer: an entry index, or -1.
    int nextMenuAnswer();
    bool hasMenuAnswer() const { return !menuAnswers.empty(); }
    bool isEmpty() const { return events.empty(); }

private:
    ScriptedInput& add(InputEvent::Type type, CCoord x, CCoord y, long buttons);

    std::deque<InputEvent> events;
    std::deque<int> menuAnswers;
    CPoint position;
    long held = 0;
    bool keptOpen = false;
};
