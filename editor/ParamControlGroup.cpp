#include "editor/ParamControlGroup.h"

#include "platform/guikit/AEffGUIEditor.h"
#include "platform/guikit/CFrame.h"
#include "platform/vst2/AudioEffectX.h"

ParamControlGroup::ParamControlGroup(AEffGUIEditor* editor, int32_t tag)
    : editor(editor), tag(tag) {}

CFrame* ParamControlGroup::getFrame() const { return editor->getFrame(); }

AudioEffectX* ParamControlGroup::getPlugin() const {
    return static_cast<AudioEffectX*>(editor->getEffect());
}

void ParamControlGroup::addToFrame(CView* view) {
    if (CFrame* frame = getFrame()) {
        frame->addView(view);
    }
}

void ParamControlGroup::releaseView(CView* view) {
    CFrame* frame = getFrame();
    if (view && frame) {
        frame->removeView(view, true);
    }
}

void ParamControlGroup::sendClick(float newValue) {
    AudioEffectX* plugin = getPlugin();
    if (!plugin) {
        return;
    }
    if (inGesture) {
        plugin->setParameterAutomated(tag, newValue);
        return;
    }
    plugin->beginEdit(tag);
    plugin->setParameterAutomated(tag, newValue);
    plugin->endEdit(tag);
}

void ParamControlGroup::beginGesture() {
    AudioEffectX* plugin = getPlugin();
    if (!plugin || inGesture) {
        return;
    }
    inGesture = true;
    plugin->beginEdit(tag);
}

void ParamControlGroup::sendInGesture(float newValue) {
    if (AudioEffectX* plugin = getPlugin()) {
        plugin->setParameterAutomated(tag, newValue);
    }
}

void ParamControlGroup::endGesture() {
    AudioEffectX* plugin = getPlugin();
    if (!plugin || !inGesture) {
        return;
    }
    inGesture = false;
    plugin->endEdit(tag);
}
