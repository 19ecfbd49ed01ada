/*
 * Renders the smoothed saw with a MiddleSaw rebuilt for each block, because the width of its
 * smoothed jump depends on the phase step.
 */
#include "engine/oscillators/SawOscMiddle.h"

#include "engine/oscillators/OscillatorRenders.h"

SawOscMiddle::SawOscMiddle(SynthContext* context) : SinOscLow(context) {}

void SawOscMiddle::process() {
    const float dt = input0Value();
    renderShape(samples(), blockSize(), phase, dt, MiddleSaw(dt));
}

SawOscMiddleHolder::SawOscMiddleHolder(SynthContext* context)
    : OneInputAudioHolder(context, createSawOscMiddle) {}

Module* createSawOscMiddle(SynthContext* context) { return new SawOscMiddle(context); }
