/*
 * Feeds the plain pulse shape to the block render that chooses between modulated and unmodulated
 * output.
 */
#include "engine/oscillators/PulseOscLowFm.h"

#include "engine/framework/RandomSource.h"

PulseOscLowFm::PulseOscLowFm(SynthContext* context)
    : OscillatorModule(context), phase(randomUnit()) {}

// Clears both ramp starts but keeps the carrier phase, so the wave resumes where it stopped.
void PulseOscLowFm::resetState() {
    previousWidth = -1.0f;
    previousDepth = -1.0f;
}

void PulseOscLowFm::process() { renderBlock(LowPulseShape{}); }

PulseOscLowFmHolder::PulseOscLowFmHolder(SynthContext* context)
    : FourInputAudioHolder(context, createPulseOscLowFm) {}

Module* createPulseOscLowFm(SynthContext* context) { return new PulseOscLowFm(context); }
