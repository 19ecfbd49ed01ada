/*
 * Renders the low-quality sine by passing the block, the phase and the step from input 0 to
 * renderLowSine.
 */
#include "engine/oscillators/SinOscLow.h"

#include "engine/framework/RandomSource.h"
#include "engine/oscillators/OscillatorRenders.h"

// Each instance draws its own start phase, so two oscillators need not begin aligned.
SinOscLow::SinOscLow(SynthContext* context) : OscillatorModule(context), phase(randomUnit()) {}

void SinOscLow::process() { renderLowSine(samples(), blockSize(), phase, input0Value()); }

SinOscLowHolder::SinOscLowHolder(SynthContext* context)
    : OneInputAudioHolder(context, createSinOscLow) {}

Module* createSinOscLow(SynthContext* context) { return new SinOscLow(context); }
