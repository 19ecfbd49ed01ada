#pragma once

// A continuous parameter shown as one 22 x 22 filmstrip knob. A drag is one
// edit gesture for the host: begun on the press, every move sent, ended when
// the button goes up.

#include "editor/FilmstripKnob.h"
#include "editor/ParamControlGroup.h"

class CBitmap;

class KnobGroup : public ParamControlGroup, public KnobGestureListener {
public:
    static constexpr CCoord knobSize = 22;

    // filmstrip: one of the skin's two knob filmstrips.
    KnobGroup(AEffGUIEditor* editor, int32_t tag, CCoord x, CCoord y, CBitmap* filmstrip);

    void open() override;
    void close() override;
    void setValue(float newValue) override;
    void valueChanged(CDrawContext* context, CControl* control) override;

    void gestureBegan(CControl* knob) override;
    void gestureEnded(CControl* knob) override;

private:
    CRect size;
    CBitmap* filmstrip;
    FilmstripKnob* knob = nullptr;
};
