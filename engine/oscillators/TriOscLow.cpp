/*
 * Renders a triangle block directly from the phase, which is a member and so carries the waveform
 * on from block to block.
 */
#include "engine/oscillators/TriOscLow.h"

#include "engine/oscillators/OscillatorRenders.h"

TriOscLow::TriOscLow(SynthContext* context) : SinOscLow(context) {}

void TriOscLow::process() {
    renderShape(samples(), blockSize(), phase, input0Value(), LowTriangleShape{});
}

TriOscLowHolder::TriOscLowHolder(SynthContext* context)
    : OneInputAudioHolder(context, createTriOscLow) {}

Module* createTriOscLow(SynthContext* context) { return new TriOscLow(context); }
