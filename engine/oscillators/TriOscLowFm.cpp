/*
 * Renders a phase-modulated triangle through the inherited renderBlock, which gets a plain block
 * renderer and the same shape for modulated reads.
 */
#include "engine/oscillators/TriOscLowFm.h"

TriOscLowFm::TriOscLowFm(SynthContext* context) : SinOscLowFm(context) {}

void TriOscLowFm::process() {
    // The phase arrives by reference so that the renderer can advance the caller's copy.
    renderBlock([](float* out, int count, float& p,
                   float dt) { renderShape(out, count, p, dt, LowTriangleShape{}); },
                LowTriangleShape{});
}

TriOscLowFmHolder::TriOscLowFmHolder(SynthContext* context)
    : ThreeInputAudioHolder(context, createTriOscLowFm) {}

Module* createTriOscLowFm(SynthContext* context) { return new TriOscLowFm(context); }
