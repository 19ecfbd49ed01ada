/*
 * Turns a voice's cutoff note, key and modulation into the phase step the filters read. The holder
 * keeps the key-follow factor and copies it into its modules, since a newly built module starts at
 * 1.0.
 */
#include "engine/voice/CutoffControl.h"

#include "engine/framework/FastMath.h"

CutoffControl::CutoffControl(SynthContext* context) : SevenInputModule(context) {}

void CutoffControl::process() {
    // With cutoff note 60, key 76 and factor 0.5 the base is 66; a modulation sum of 0.25 then
    // adds 16, giving note 82.
    const float base = input6Value() + (input5Value() - neutralKey) * keyFollow;
    const float mod =
        input4Value() + (input0Value() * input2Value() + input1Value() * input3Value());
    // clampZeroToLimit also sends a NaN note to 0.
    const float note = clampZeroToLimit(maxNote, mod * semitonesPerUnit + base);
    const float step = noteToHz(note) / sampleRate();
    // A step that fails the comparison, NaN included, becomes maxStep, just below half the sample
    // rate.
    signal.set(step < maxStep ? step : maxStep);
}

CutoffControlHolder::CutoffControlHolder(SynthContext* context)
    : SevenInputHolder(context, createCutoffControl) {
    pushKeyFollow();
}

void CutoffControlHolder::allocate() {
    SevenInputHolder::allocate();
    if (createdModules()) pushKeyFollow();
}

void CutoffControlHolder::setKeyFollow(float factor) {
    keyFollow = factor;
    pushKeyFollow();
}

void CutoffControlHolder::pushKeyFollow() {
    forEachModule<CutoffControl>(
        [this](CutoffControl* module) { module->setKeyFollow(keyFollow); });
}

Module* createCutoffControl(SynthContext* context) { return new CutoffControl(context); }
