/*
 * Renders the modulated sine, using the free-running renderLowSine while the depth is negligible
 * and a table read otherwise.
 */
#include "engine/oscillators/SinOscLowFm.h"

#include "engine/framework/RandomSource.h"

SinOscLowFm::SinOscLowFm(SynthContext* context) : OscillatorModule(context), phase(randomUnit()) {}

// Only the depth is forgotten; the carrier phase runs on through a reset.
void SinOscLowFm::resetState() { previousDepth = -1.0f; }

void SinOscLowFm::process() { renderBlock(renderLowSine, TableSineShape{}); }

SinOscLowFmHolder::SinOscLowFmHolder(SynthContext* context)
    : ThreeInputAudioHolder(context, createSinOscLowFm) {}

Module* createSinOscLowFm(SynthContext* context) { return new SinOscLowFm(context); }
