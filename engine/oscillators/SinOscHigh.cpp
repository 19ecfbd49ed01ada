/*
 * Renders the sine with renderShape and TableSineShape, passing the step from input 0 through
 * usableStep first, as the other high-quality oscillators do.
 */
#include "engine/oscillators/SinOscHigh.h"

#include "engine/oscillators/OscHighRender.h"

SinOscHigh::SinOscHigh(SynthContext* context) : SinOscLow(context) {}

void SinOscHigh::process() {
    renderShape(samples(), blockSize(), phase, oscHigh::usableStep(input0Value()),
                TableSineShape{});
}

SinOscHighHolder::SinOscHighHolder(SynthContext* context)
    : OneInputAudioHolder(context, createSinOscHigh) {}

Module* createSinOscHigh(SynthContext* context) { return new SinOscHigh(context); }
