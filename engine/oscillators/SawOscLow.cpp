/*
 * Renders the plain saw by running LowSawShape over the block with renderShape, starting from the
 * inherited phase and stepping by input 0.
 */
#include "engine/oscillators/SawOscLow.h"

#include "engine/oscillators/OscillatorRenders.h"

SawOscLow::SawOscLow(SynthContext* context) : SinOscLow(context) {}

void SawOscLow::process() {
    renderShape(samples(), blockSize(), phase, input0Value(), LowSawShape{});
}

SawOscLowHolder::SawOscLowHolder(SynthContext* context)
    : OneInputAudioHolder(context, createSawOscLow) {}

Module* createSawOscLow(SynthContext* context) { return new SawOscLow(context); }
