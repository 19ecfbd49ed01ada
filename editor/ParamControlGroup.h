#pragma once

// Binds one parameter (or one program function) to the kit views that show
// it. A group is not a view: it creates its views when it opens, adds them to
// the frame and removes them when it closes, while its value lives on. From
// the plug-in, setValue moves the views; from the user, the kit calls
// valueChanged and the group hands the new value to the plug-in.
//
// Every call reaches a group on the user-interface thread: the editor object
// keeps what the audio thread reports in its own store and hands it on in
// its idle call.

#include <cstdint>

#include "platform/guikit/CControlListener.h"

class AEffGUIEditor;
class AudioEffectX;
class CFrame;
class CView;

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

    // Adds a view the group made to the frame (which owns it from then on).
    void addToFrame(CView* view);
    // Takes a view out of the frame and releases it; the pointer becomes null.
    template <typename View>
    void removeFromFrame(View*& view) {
        releaseView(view);
        view = nullptr;
    }

    // One click's change: beginEdit, setParameterAutomated and endEdit for
    // the group's parameter, as hosts expect for touch automation.
    void sendClick(float newValue);
    // A gesture over several changes (a knob drag): begin once, send each
    // value with sendInGesture, end once.
    void beginGesture();
    void sendInGesture(float newValue);
    void endGesture();

    AEffGUIEditor* editor;
    int32_t tag;
    float value = 0.0f;

private:
    void releaseView(CView* view);

    bool inGesture = false;
};
