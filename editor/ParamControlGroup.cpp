#include "editor/ParamControlGroup.h"

#include "platform/guikit/AEffGUIEditor.h"
#include "platform/vst2/AudioEffectX.h"

ParamControlGroup::ParamControlGroup(AEffGUIEditor* editor, int32_t tag)
    : editor(editor), tag(tag) {}

CFrame* ParamControlGroup::getFrame() const { return editor->getFrame(); }

AudioEffectX* ParamControlGroup::getPlugin() const {
    return static_cast<AudioEffectX*>(editor->getEffect());
}
