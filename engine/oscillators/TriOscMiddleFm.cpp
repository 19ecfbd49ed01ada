/*
 * Renders a phase-modulated triangle with rounded corners, using one shape object for both the
 * plain and the modulated path.
 */
#include "engine/oscillators/TriOscMiddleFm.h"

TriOscMiddleFm::TriOscMiddleFm(SynthContext* context) : SinOscLowFm(context) {}

void TriOscMiddleFm::process() {
    // The step is input 1 here, as input 0 carries the modulator.
    const MiddleTriangle shape(input1Value());
    renderBlock(
        [&](float* out, int count, float& p, float dt) { renderShape(out, count, p, dt, shape); },
        shape);
}

TriOscMiddleFmHolder::TriOscMiddleFmHolder(SynthContext* context)
    : ThreeInputAudioHolder(context, createTriOscMiddleFm) {}

Module* createTriOscMiddleFm(SynthContext* context) { return new TriOscMiddleFm(context); }
