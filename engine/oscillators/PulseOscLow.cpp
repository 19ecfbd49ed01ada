/*
 * Feeds the plain two-phase pulse shape to the shared block render, starting from a random phase.
 */
#include "engine/oscillators/PulseOscLow.h"

#include "engine/framework/RandomSource.h"

PulseOscLow::PulseOscLow(SynthContext* context) : OscillatorModule(context), phase(randomUnit()) {}

// The negative mark makes the next block start at its own width.
void PulseOscLow::resetState() { previousWidth = -1.0f; }

void PulseOscLow::process() { renderBlock(LowPulseShape{}); }

PulseOscLowHolder::PulseOscLowHolder(SynthContext* context)
    : TwoInputAudioHolder(context, createPulseOscLow) {}

Module* createPulseOscLow(SynthContext* context) { return new PulseOscLow(context); }
