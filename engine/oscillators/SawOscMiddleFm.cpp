/*
 * Renders the modulated saw with one MiddleSaw per block, shared by the plain and the modulated
 * render so that both smooth the jump by the carrier's step.
 */
#include "engine/oscillators/SawOscMiddleFm.h"

SawOscMiddleFm::SawOscMiddleFm(SynthContext* context) : SinOscLowFm(context) {}

void SawOscMiddleFm::process() {
    const MiddleSaw shape(input1Value());
    renderBlock(
        [&](float* out, int count, float& p, float dt) { renderShape(out, count, p, dt, shape); },
        shape);
}

SawOscMiddleFmHolder::SawOscMiddleFmHolder(SynthContext* context)
    : ThreeInputAudioHolder(context, createSawOscMiddleFm) {}

Module* createSawOscMiddleFm(SynthContext* context) { return new SawOscMiddleFm(context); }
