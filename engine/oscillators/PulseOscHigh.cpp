/*
 * Renders a pulse block from a ramped width and a plan based on the harmonic count, which
 * resetState forgets along with the width.
 */
#include "engine/oscillators/PulseOscHigh.h"

#include "engine/oscillators/OscHighRender.h"

PulseOscHigh::PulseOscHigh(SynthContext* context) : PulseOscLow(context) {}

void PulseOscHigh::resetState() {
    PulseOscLow::resetState();
    harmonicCount = -1;
}

void PulseOscHigh::process() {
    const float step = oscHigh::usableStep(input0Value());
    const float width = input1Value();
    const float widthStart = rampStart(previousWidth, width);
    // With 16 samples, going from 0.25 to 0.5 gives a step of 0.015625; after a reset the start
    // equals the target and the step is 0.
    const float widthStep = (width - widthStart) / float(blockSize());
    const oscHigh::BlockPlan<oscHigh::PulseShape> plan(harmonicCount,
                                                       oscHigh::harmonicCountFor(step));
    oscHigh::renderBlock(samples(), blockSize(), phase, step,
                         oscHigh::pulseShape(step, widthStart, widthStep), plan);
    previousWidth = width;
}

PulseOscHighHolder::PulseOscHighHolder(SynthContext* context)
    : TwoInputAudioHolder(context, createPulseOscHigh) {}

Module* createPulseOscHigh(SynthContext* context) { return new PulseOscHigh(context); }
