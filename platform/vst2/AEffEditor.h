#pragma once

// Base of a plug-in's editor window. The host drives it through the editor
// opcodes of the dispatcher (AudioEffect::dispatcher forwards them here):
//   effEditGetRect -> getRect, effEditOpen -> open, effEditClose -> close,
//   effEditIdle -> idle, effEditKeyDown/Up -> onKeyDown/onKeyUp,
//   effSetEditKnobMode -> setKnobMode.
// All of these arrive on the host's user-interface thread.
//
// Constructing an editor does not attach it to the plug-in: the plug-in hands
// it over with AudioEffect::setEditor, after which the plug-in's base deletes it
// (unless the plug-in takes it back with setEditor(nullptr) and deletes it
// itself, for example to destroy it before state the editor reads).

#include "platform/vst2/ERect.h"
#include "platform/vst2/VstTypes.h"

class AudioEffect;

// A key the host forwards with effEditKeyDown / effEditKeyUp: the character
// code, the virtual key code (1 back .. 57 equals, 0 for none) and the modifier
// bits (1 shift, 2 alternate, 4 command, 8 control).
struct VstKeyCode {
    VstInt32 character;
    unsigned char virt;
    unsigned char modifier;
};

enum VstVirtualKey : unsigned char {
    VKEY_BACK = 1,
    VKEY_TAB,
    VKEY_CLEAR,
    VKEY_RETURN,
    VKEY_PAUSE,
    VKEY_ESCAPE,
    VKEY_SPACE,
    VKEY_NEXT,
    VKEY_END,
    VKEY_HOME,
    VKEY_LEFT,
    VKEY_UP,
    VKEY_RIGHT,
    VKEY_DOWN,
    VKEY_PAGEUP,
    VKEY_PAGEDOWN,
    VKEY_SELECT,
    VKEY_PRINT,
    VKEY_ENTER,
    VKEY_SNAPSHOT,
    VKEY_INSERT,
    VKEY_DELETE,
    VKEY_HELP,
    VKEY_NUMPAD0,
    VKEY_NUMPAD1,
    VKEY_NUMPAD2,
    VKEY_NUMPAD3,
    VKEY_NUMPAD4,
    VKEY_NUMPAD5,
    VKEY_NUMPAD6,
    VKEY_NUMPAD7,
    VKEY_NUMPAD8,
    VKEY_NUMPAD9,
    VKEY_MULTIPLY,
    VKEY_ADD,
    VKEY_SEPARATOR,
    VKEY_SUBTRACT,
    VKEY_DECIMAL,
    VKEY_DIVIDE,
    VKEY_F1,
    VKEY_F2,
    VKEY_F3,
    VKEY_F4,
    VKEY_F5,
    VKEY_F6,
    VKEY_F7,
    VKEY_F8,
    VKEY_F9,
    VKEY_F10,
    VKEY_F11,
    VKEY_F12,
    VKEY_NUMLOCK,
    VKEY_SCROLL,
    VKEY_SHIFT,
    VKEY_CONTROL,
    VKEY_ALT,
    VKEY_EQUALS,
};
static_assert(VKEY_EQUALS == 57);

enum VstModifierKey : unsigned char {
    MODIFIER_SHIFT = 1,
    MODIFIER_ALTERNATE = 2,
    MODIFIER_COMMAND = 4,
    MODIFIER_CONTROL = 8,
};

class AEffEditor {
public:
    explicit AEffEditor(AudioEffect* effect);
    virtual ~AEffEditor();

    AEffEditor(const AEffEditor&) = delete;
    AEffEditor& operator=(const AEffEditor&) = delete;

    // Stores a pointer to the editor's own rectangle in *rect and returns true,
    // or stores null and returns false when the editor has no size. The base
    // has none.
    virtual bool getRect(ERect** rect);

    // ptr is the host's parent window (on Linux the X11 Window id cast to a
    // pointer). The base remembers it and returns true; a real editor creates
    // its child window and returns whether that worked.
    virtual bool open(void* ptr);

    // Destroys the window; the base forgets the parent.
    virtual void close();

    virtual bool isOpen();

    // Periodic tick on the host's user-interface thread while the window shows.
    virtual void idle();

    // Return true when the key was used. The base uses none.
    virtual bool onKeyDown(VstKeyCode& keyCode);
    virtual bool onKeyUp(VstKeyCode& keyCode);

    // Knob mode from the host: 0 circular, 1 circular relative, 2 linear.
    // Return true when accepted. The base accepts none.
    virtual bool setKnobMode(VstInt32 mode);

    AudioEffect* getEffect() const { return effect; }
    void* getSystemWindow() const { return systemWindow; }

protected:
    AudioEffect* effect;  // the plug-in this editor belongs to (not owned)
    void* systemWindow;   // the host's parent window while open, else null
};
