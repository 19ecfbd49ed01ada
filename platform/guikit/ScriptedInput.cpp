/*
 * Builds two independent queues, input events and popup answers, through calls that can be
 * chained, and hands them out first in, first out. The mouse calls keep track of the held buttons
 * and the last pointer position, so that later events carry a consistent state.
 */
#include "platform/guikit/ScriptedInput.h"

ScriptedInput& ScriptedInput::add(InputEvent::Type type, CCoord x, CCoord y, long buttons) {
    InputEvent event;
    event.type = type;
    event.where = CPoint(x, y);
    event.buttons = buttons;
    events.push_back(event);
    position = event.where;
    return *this;
}

ScriptedInput& ScriptedInput::press(CCoord x, CCoord y, long modifiers, long button) {
    // Buttons add up: left, then right with Shift gives 1, then 1 | 4 | 8 = 13. The mask keeps
    // button bits out of modifiers.
    held |= button & kAnyMouseButton;
    return add(InputEvent::Type::mouseDown, x, y, held | (modifiers & kModifierKeys));
}

ScriptedInput& ScriptedInput::drag(CCoord x, CCoord y, long modifiers) {
    return add(InputEvent::Type::mouseMove, x, y, held | (modifiers & kModifierKeys));
}

ScriptedInput& ScriptedInput::hover(CCoord x, CCoord y, long modifiers) {
    // Drops held buttons without queueing a mouseUp.
    held = 0;
    return add(InputEvent::Type::mouseMove, x, y, modifiers & kModifierKeys);
}

ScriptedInput& ScriptedInput::release(CCoord x, CCoord y, long modifiers) {
    held = 0;
    return add(InputEvent::Type::mouseUp, x, y, modifiers & kModifierKeys);
}

ScriptedInput& ScriptedInput::release() { return release(position.x, position.y); }

ScriptedInput& ScriptedInput::click(CCoord x, CCoord y, long modifiers) {
    press(x, y, modifiers);
    return release(x, y, modifiers);
}

ScriptedInput& ScriptedInput::key(const VstKeyCode& code) {
    // Takes the last pointer position; buttons stays 0 even during a press.
    InputEvent event;
    event.type = InputEvent::Type::keyDown;
    event.where = position;
    event.key = code;
    events.push_back(event);
    return *this;
}

ScriptedInput& ScriptedInput::virtualKey(unsigned char virt, unsigned char modifier) {
    return key(VstKeyCode{0, virt, modifier});
}

ScriptedInput& ScriptedInput::typeText(const char* text) {
    for (const char* p = text; p && *p; ++p) {
        // One event per byte; the cast keeps bytes above 127 from turning negative where char is
        // signed.
        key(VstKeyCode{static_cast<unsigned char>(*p), 0, 0});
    }
    return *this;
}

ScriptedInput& ScriptedInput::chooseMenuEntry(int index) {
    menuAnswers.push_back(index);
    return *this;
}

ScriptedInput& ScriptedInput::cancelMenu() { return chooseMenuEntry(-1); }

ScriptedInput& ScriptedInput::keepOpen(bool open) {
    keptOpen = open;
    return *this;
}

bool ScriptedInput::nextEvent(InputEvent& event) {
    if (events.empty()) {
        return false;
    }
    event = events.front();
    events.pop_front();
    return true;
}

int ScriptedInput::nextMenuAnswer() {
    if (menuAnswers.empty()) {
        // Looks the same as a scripted cancel; hasMenuAnswer() tells them apart.
        return -1;
    }
    const int answer = menuAnswers.front();
    menuAnswers.pop_front();
    return answer;
}
