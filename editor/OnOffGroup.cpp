#include "editor/OnOffGroup.h"

#include "editor/TabButton.h"
#include "platform/guikit/CControl.h"
#include "plugin/parameters/ParameterTable.h"

OnOffGroup::OnOffGroup(AEffGUIEditor* editor, int32_t tag, const CRect& size, CBitmap* bitmap,
                       const CPoint& offset)
    : ParamControlGroup(editor, tag), size(size), bitmap(bitmap), offset(offset) {}

void OnOffGroup::open() {
    if (button) {
        return;
    }
    button = new TabButton(size, this, tag, bitmap, offset);
    button->setValue(isSwitchOn(value) ? 1.0f : 0.0f);
    addToFrame(button);
}

void OnOffGroup::close() { removeFromFrame(button); }

void OnOffGroup::setValue(float newValue) {
    newValue = clampNormalized(newValue);
    const bool changed = isSwitchOn(newValue) != isSwitchOn(value);
    value = newValue;
    if (changed && button) {
        button->setValue(isSwitchOn(value) ? 1.0f : 0.0f);
    }
}

void OnOffGroup::valueChanged(CDrawContext*, CControl* control) {
    value = control->getValue() != 0.0f ? 1.0f : 0.0f;
    sendClick(value);
}
