#pragma once

// An editor whose window is a kit frame. It hands the host its rectangle,
// remembers the parent window in open, and in idle runs update once when
// postUpdate asked for it, then lets the frame take up input and draw what is
// dirty. A subclass makes the frame in open and deletes it in close.

#include <atomic>

#include "platform/vst2/AEffEditor.h"
#include "platform/vst2/ERect.h"

class CFrame;

class AEffGUIEditor : public AEffEditor {
public:
    explicit AEffGUIEditor(AudioEffect* effect);
    // Deletes a frame that is still open.
    ~AEffGUIEditor() override;

    // Stores the parent window and asks for an update.
    bool open(void* ptr) override;
    // Forgets the parent window; a frame still set is deleted.
    void close() override;

    // The plug-in reports a parameter value; the kit does nothing with it.
    virtual void setParameter(VstInt32 index, float value);

    bool getRect(ERect** rect) override;
    void idle() override;
    // Keys the host forwards go to the frame's focused view.
    bool onKeyDown(VstKeyCode& keyCode) override;

    // Called by idle after postUpdate; does nothing here.
    virtual void update();
    // Asks for one update in the next idle; safe from any thread.
    virtual void postUpdate() { updateFlag.store(true); }

    CFrame* getFrame() const { return frame; }
    // The frame registers itself here (and clears itself when deleted).
    void setFrame(CFrame* newFrame) { frame = newFrame; }

protected:
    ERect rect = {0, 0, 0, 0};
    CFrame* frame = nullptr;

private:
    std::atomic<bool> updateFlag{false};
    bool inIdle = false;
};
