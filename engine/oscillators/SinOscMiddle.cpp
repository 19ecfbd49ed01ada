/*
 * Renders the middle-quality sine by passing the block, the inherited phase and the step from
 * input 0 to renderMiddleSine.
 */
#include "engine/oscillators/SinOscMiddle.h"

#include "engine/oscillators/OscillatorRenders.h"

SinOscMiddle::SinOscMiddle(SynthContext* context) : SinOscLow(context) {}

void SinOscMiddle::process() { renderMiddleSine(samples(), blockSize(), phase, input0Value()); }

SinOscMiddleHolder::SinOscMiddleHolder(SynthContext* context)
    : OneInputAudioHolder(context, createSinOscMiddle) {}

Module* createSinOscMiddle(SynthContext* context) { return new SinOscMiddle(context); }
