#include "editor/ProgramNameField.h"

#include "editor/SkinColors.h"
#include "platform/guikit/CFrame.h"
#include "platform/guikit/CTextEdit.h"
#include "platform/vst2/AudioEffectX.h"

namespace {

// Room for whatever a plug-in's getProgramName writes.
constexpr int kNameBufferSize = 64;

}  // namespace

ProgramNameField::ProgramNameField(AEffGUIEditor* editor) : ParamControlGroup(editor, -1) {}

void ProgramNameField::open() {
    CFrame* frame = getFrame();
    if (!frame || field) {
        return;
    }
    char name[kNameBufferSize] = {};
    getPlugin()->getProgramName(name);
    name[kMaxNameLength] = 0;
    field = new CTextEdit(kFieldRect, this, 0, name);
    field->setFont(kNormalFontSmall);
    field->setFontColor(SkinFontColor);
    field->setBackColor(SkinBackColor);
    field->setFrameColor(SkinFrameColor);
    field->setHoriAlign(kLeftText);
    // 24 wide letters are far wider than the field: a name is condensed
    // rather than cut.
    field->setTextFit(kCondenseText);
    frame->addView(field);
}

void ProgramNameField::close() {
    if (field) {
        if (CFrame* frame = getFrame()) {
            frame->removeView(field, true);
        }
        field = nullptr;
    }
}

void ProgramNameField::setName(const char* name) {
    if (!field) {
        return;
    }
    char shown[kMaxNameLength + 1] = {};
    for (int i = 0; name && i < kMaxNameLength && name[i]; ++i) {
        shown[i] = name[i];
    }
    field->setText(shown);
}

void ProgramNameField::valueChanged(CDrawContext*, CControl* control) {
    if (!field || control != field) {
        return;
    }
    // The field's whole text fits this buffer; a name keeps its first 24
    // characters.
    char text[CTextEdit::maxTextLength + 1] = {};
    field->getText(text);
    text[kMaxNameLength] = 0;
    AudioEffectX* plugin = getPlugin();
    plugin->setProgramName(text);
    char kept[kNameBufferSize] = {};
    plugin->getProgramName(kept);
    setName(kept);
}
