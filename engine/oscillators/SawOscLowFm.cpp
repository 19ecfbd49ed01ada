/*
 * Renders the modulated saw by giving renderBlock the same shape twice: wrapped in a plain render
 * for negligible depth, and bare for reading at the modulated phase.
 */
#include "engine/oscillators/SawOscLowFm.h"

SawOscLowFm::SawOscLowFm(SynthContext* context) : SinOscLowFm(context) {}

void SawOscLowFm::process() {
    renderBlock([](float* out, int count, float& p,
                   float dt) { renderShape(out, count, p, dt, LowSawShape{}); },
                LowSawShape{});
}

SawOscLowFmHolder::SawOscLowFmHolder(SynthContext* context)
    : ThreeInputAudioHolder(context, createSawOscLowFm) {}

Module* createSawOscLowFm(SynthContext* context) { return new SawOscLowFm(context); }
