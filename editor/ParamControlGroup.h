#pragma once

// Binds one parameter (or one program function) to the kit views that show
// it. A group is not a view: it creates its views when it opens, adds them to
// the frame and removes them when it closes, while its value lives on. From
// the plug-in, setValue moves the views; from the user, the kit calls
// valueChanged and the group hands the new value to the plug-in.

#include <cstdint>

#include "platform/guikit/CControlListener.h"

class AEffGUIEditor;
class AudioEffectX;
class CFrame;

class ParamControlGroup : public CControlListener {
public:
    // tag: the parameter index 0..175, or -1 (0 for the file menu) for a
    // group that is no parameter.
    ParamControlGroup(AEffGUIEditor* editor, int32_t tag);
    // Views are owned by the frame; a group never deletes them.
    ~ParamControlGroup() override = default;

    ParamControlGroup(const ParamControlGroup&) = delete;
    ParamControlGroup& operator=(const ParamControlGroup&) = delete;

    virtual void open() {}
    virtual void close() {}
    // Stores the value; families move their views as well.
    virtual void setValue(float newValue) { value = newValue; }

    int32_t getTag() const { return tag; }
    float getValue() const { return value; }

protected:
    // The frame of the open window (null while the window is closed).
    CFrame* getFrame() const;
    // The plug-in the editor belongs to.
    AudioEffectX* getPlugin() const;

    AEffGUIEditor* editor;
    int32_t tag;
    float value = 0.0f;
};
