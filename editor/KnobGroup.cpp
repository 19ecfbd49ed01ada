/*
 * Ties one normalized value to a filmstrip view. open() builds the view from the stored value,
 * setValue() passes later changes on to it, and valueChanged() takes a drag's moves the other way,
 * out through sendClick().
 */
#include "editor/KnobGroup.h"

#include "platform/guikit/CControl.h"
#include "plugin/parameters/ParameterTable.h"

KnobGroup::KnobGroup(AEffGUIEditor* editor, int32_t tag, CCoord x, CCoord y, CBitmap* filmstrip)
    : ParamControlGroup(editor, tag),
      size(x, y, x + knobSize, y + knobSize),
      filmstrip(filmstrip) {}

void KnobGroup::open() {
    if (knob) {
        return;
    }
    knob = new FilmstripKnob(size, this, tag, knobSize, filmstrip, CPoint(0, 0));
    knob->setValue(value);
    knob->setGestureListener(this);
    addToFrame(knob);
}

void KnobGroup::close() {
    // A drag cut short still ends its gesture for the host.
    endGesture();
    removeFromFrame(knob);
}

void KnobGroup::setValue(float newValue) {
    newValue = clampNormalized(newValue);
    // valueChanged() has already stored a dragged value, so if the same value comes back it ends
    // here without touching the view.
    if (newValue == value) {
        return;
    }
    value = newValue;
    if (knob) {
        knob->setValue(value);
    }
}

void KnobGroup::valueChanged(CDrawContext* context, CControl* control) {
    value = clampNormalized(control->getValue());
    sendClick(value);
    if (context) {
        control->update(context);
    }
}

void KnobGroup::gestureBegan(CControl*) { beginGesture(); }

void KnobGroup::gestureEnded(CControl*) { endGesture(); }
