/*
 * Drives an optional frame for the host: open requests an update, idle runs pending updates before
 * the frame's own idle, and close tears the frame down.
 */
#include "platform/guikit/AEffGUIEditor.h"

#include "platform/guikit/CFrame.h"

AEffGUIEditor::AEffGUIEditor(AudioEffect* effect) : AEffEditor(effect) {}

AEffGUIEditor::~AEffGUIEditor() { delete frame; }

bool AEffGUIEditor::open(void* ptr) {
    AEffEditor::open(ptr);
    postUpdate();
    return true;
}

void AEffGUIEditor::close() {
    CFrame* old = frame;
    // Cleared first, so code that reaches the editor during the teardown finds no frame.
    frame = nullptr;
    if (old) {
        old->endInput();
    }
    delete old;
    AEffEditor::close();
}

void AEffGUIEditor::setParameter(VstInt32, float) {}

bool AEffGUIEditor::getRect(ERect** outRect) {
    if (!outRect) {
        return false;
    }
    *outRect = &rect;
    return true;
}

void AEffGUIEditor::idle() {
    if (inIdle) {
        return;
    }
    inIdle = true;
    // The flag is cleared before update runs, so a postUpdate made meanwhile counts for the next
    // idle.
    if (updateFlag.exchange(false)) {
        update();
    }
    if (frame) {
        frame->idle();
    }
    inIdle = false;
}

bool AEffGUIEditor::onKeyDown(VstKeyCode& keyCode) { return frame && frame->onKeyDown(keyCode); }

void AEffGUIEditor::update() {}
