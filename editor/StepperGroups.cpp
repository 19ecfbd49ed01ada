#include "editor/StepperGroups.h"

#include <algorithm>

#include "editor/DigitDisplay.h"
#include "editor/PlusMinusSwitch.h"
#include "platform/guikit/CControl.h"
#include "plugin/parameters/ParameterTable.h"

namespace {
constexpr CCoord digitWidth = 10;
constexpr CCoord digitHeight = 13;
constexpr long digitCount = 2;
constexpr CCoord switchWidth = 18;
constexpr CCoord switchHeight = 9;
// The switch sits one pixel in and three below the number.
constexpr CCoord switchInset = 1;
constexpr CCoord switchGap = 3;

constexpr int maxVoices = 64;
constexpr int bendRangeChoices = 25;
constexpr int channelChoices = 17;
}  // namespace

StepperGroup::StepperGroup(AEffGUIEditor* editor, int32_t tag, CCoord x, CCoord y, CBitmap* digits,
                           CBitmap* switchImages, int lowest, int highest)
    : ParamControlGroup(editor, tag),
      displaySize(x, y, x + digitCount * digitWidth, y + digitHeight),
      switchSize(CPoint(x + switchInset, y + digitHeight + switchGap), switchWidth, switchHeight),
      digits(digits),
      switchImages(switchImages),
      lowest(lowest),
      highest(highest) {}

void StepperGroup::open() {
    if (display) {
        return;
    }
    number = numberFor(value);
    const long xpos[digitCount] = {displaySize.left, displaySize.left + digitWidth};
    const long ypos[digitCount] = {displaySize.top, displaySize.top};
    display = new DigitDisplay(displaySize, this, tag, number, digitCount, xpos, ypos, digitWidth,
                               digitHeight, digits);
    plusMinus = new PlusMinusSwitch(switchSize, this, tag, switchImages);
    addToFrame(display);
    addToFrame(plusMinus);
}

void StepperGroup::close() {
    removeFromFrame(display);
    removeFromFrame(plusMinus);
}

void StepperGroup::setValue(float newValue) {
    value = clampNormalized(newValue);
    const int shown = numberFor(value);
    if (shown != number) {
        number = shown;
        if (display) {
            display->setValue(static_cast<float>(number));
        }
    }
}

void StepperGroup::valueChanged(CDrawContext* context, CControl* control) {
    if (control == display) {
        sendClick(value);
        return;
    }
    if (control != plusMinus) {
        return;
    }
    const int step = static_cast<int>(control->getValue());
    const int stepped = std::clamp(number + (step < 0 ? -1 : step > 0 ? 1 : 0), lowest, highest);
    if (stepped != number) {
        number = stepped;
        if (display) {
            display->setValue(static_cast<float>(number));
        }
        value = valueFor(number);
        sendClick(value);
    }
    if (context) {
        control->update(context);
    }
}

VoiceCountStepper::VoiceCountStepper(AEffGUIEditor* editor, int32_t tag, CCoord x, CCoord y,
                                     CBitmap* digits, CBitmap* switchImages)
    : StepperGroup(editor, tag, x, y, digits, switchImages, 1, maxVoices) {}

int VoiceCountStepper::numberFor(float normalized) const {
    return std::min(maxVoices, static_cast<int>(maxVoices * clampNormalized(normalized)) + 1);
}

float VoiceCountStepper::valueFor(int shown) const {
    return (static_cast<float>(shown) - 0.5f) / maxVoices;
}

ChoiceStepper::ChoiceStepper(AEffGUIEditor* editor, int32_t tag, CCoord x, CCoord y,
                             CBitmap* digits, CBitmap* switchImages, int choices)
    : StepperGroup(editor, tag, x, y, digits, switchImages, 0, choices - 1), choices(choices) {}

int ChoiceStepper::numberFor(float normalized) const { return quantize(normalized, choices); }

float ChoiceStepper::valueFor(int shown) const { return indexToNormalized(shown, choices); }

PitchBendRangeStepper::PitchBendRangeStepper(AEffGUIEditor* editor, int32_t tag, CCoord x, CCoord y,
                                             CBitmap* digits, CBitmap* switchImages)
    : ChoiceStepper(editor, tag, x, y, digits, switchImages, bendRangeChoices) {}

MidiChannelStepper::MidiChannelStepper(AEffGUIEditor* editor, int32_t tag, CCoord x, CCoord y,
                                       CBitmap* digits, CBitmap* switchImages)
    : ChoiceStepper(editor, tag, x, y, digits, switchImages, channelChoices) {}
