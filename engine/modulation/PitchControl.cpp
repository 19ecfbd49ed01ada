#include "engine/modulation/PitchControl.h"

#include "engine/framework/FastMath.h"

PitchControl::PitchControl(SynthContext* context) : SevenInputModule(context) {}

void PitchControl::process() {
    const float base = (input5Value() - 64.0f) * keyFollow + pitchOffset + 64.0f;
    const float note = input6Value() + base;
    const float modulation =
        (input0Value() * input2Value() + input1Value() * input3Value()) + input4Value();
    // Notes at or below 0 play note 0 and notes above the top of the table
    // play 159.99; a NaN note (from a NaN or infinite input) also plays
    // note 0, so the frequency table is never read outside its bounds.
    const float clamped = clampZeroToLimit(highestNote, modulation * semitonesPerModulation + note);
    const float step = noteToHz(clamped) / sampleRate();
    signal.set(step < maxStep ? step : maxStep);
}

Module* createPitchControl(SynthContext* context) { return new PitchControl(context); }

PitchControlHolder::PitchControlHolder(SynthContext* context)
    : SevenInputHolder(context, createPitchControl) {}

void PitchControlHolder::allocate() {
    SevenInputHolder::allocate();
    if (!createdModules()) return;
    setPitchOffset(pitchOffset);
    setKeyFollow(keyFollow);
}

void PitchControlHolder::setPitchOffset(float semitones) {
    pitchOffset = semitones;
    forEachModule<PitchControl>(
        [semitones](PitchControl* module) { module->setPitchOffset(semitones); });
}

void PitchControlHolder::setKeyFollow(float factor) {
    keyFollow = factor;
    forEachModule<PitchControl>([factor](PitchControl* module) { module->setKeyFollow(factor); });
}
