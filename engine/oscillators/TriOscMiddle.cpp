/*
 * Renders a triangle with rounded corners, rebuilding the shape for every block because the
 * rounding depends on the phase step.
 */
#include "engine/oscillators/TriOscMiddle.h"

#include "engine/oscillators/OscillatorRenders.h"

TriOscMiddle::TriOscMiddle(SynthContext* context) : SinOscLow(context) {}

void TriOscMiddle::process() {
    // Read once so that the corner width and the phase advance use the same step.
    const float dt = input0Value();
    renderShape(samples(), blockSize(), phase, dt, MiddleTriangle(dt));
}

TriOscMiddleHolder::TriOscMiddleHolder(SynthContext* context)
    : OneInputAudioHolder(context, createTriOscMiddle) {}

Module* createTriOscMiddle(SynthContext* context) { return new TriOscMiddle(context); }
