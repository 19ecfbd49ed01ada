#pragma once

// The parameters shown as a two-digit number with a -/+ switch below it.
// The switch steps the number by one within its bounds (no wrap); a click on
// the number sends the value unchanged, which shows the parameter on the
// status lines.
//
//   VoiceCountStepper      1..64 voices
//   PitchBendRangeStepper  0..24 semitones
//   MidiChannelStepper     0 (all channels) or channel 1..16

#include "editor/ParamControlGroup.h"
#include "platform/guikit/CRect.h"

class CBitmap;
class DigitDisplay;
class PlusMinusSwitch;

class StepperGroup : public ParamControlGroup {
public:
    void open() override;
    void close() override;
    void setValue(float newValue) override;
    void valueChanged(CDrawContext* context, CControl* control) override;

    int getNumber() const { return number; }
    const CRect& displayRect() const { return displaySize; }
    const CRect& switchRect() const { return switchSize; }

protected:
    // (x, y): the display's corner; the switch lies below it.
    StepperGroup(AEffGUIEditor* editor, int32_t tag, CCoord x, CCoord y, CBitmap* digits,
                 CBitmap* switchImages, int lowest, int highest);

    // The number a value shows, and the value a number sends.
    virtual int numberFor(float normalized) const = 0;
    virtual float valueFor(int shown) const = 0;

private:
    CRect displaySize;
    CRect switchSize;
    CBitmap* digits;
    CBitmap* switchImages;
    int lowest;
    int highest;
    int number = 0;
    DigitDisplay* display = nullptr;
    PlusMinusSwitch* plusMinus = nullptr;
};

class VoiceCountStepper : public StepperGroup {
public:
    VoiceCountStepper(AEffGUIEditor* editor, int32_t tag, CCoord x, CCoord y, CBitmap* digits,
                      CBitmap* switchImages);

protected:
    int numberFor(float normalized) const override;
    float valueFor(int shown) const override;
};

// A stepper over the choices 0 .. choices - 1 of a choice parameter.
class ChoiceStepper : public StepperGroup {
protected:
    ChoiceStepper(AEffGUIEditor* editor, int32_t tag, CCoord x, CCoord y, CBitmap* digits,
                  CBitmap* switchImages, int choices);

    int numberFor(float normalized) const override;
    float valueFor(int shown) const override;

private:
    int choices;
};

class PitchBendRangeStepper : public ChoiceStepper {
public:
    PitchBendRangeStepper(AEffGUIEditor* editor, int32_t tag, CCoord x, CCoord y, CBitmap* digits,
                          CBitmap* switchImages);
};

class MidiChannelStepper : public ChoiceStepper {
public:
    MidiChannelStepper(AEffGUIEditor* editor, int32_t tag, CCoord x, CCoord y, CBitmap* digits,
                       CBitmap* switchImages);
};
