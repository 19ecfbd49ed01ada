/*
 * Renders the phase-modulated sine from the sine table. For each block renderFmBlock runs one of
 * two lambdas, the plain render or renderFm with a depth ramp. Both take the same usableStep
 * result and the same phase member, so the carrier runs on when the choice changes.
 */
#include "engine/oscillators/SinOscHighFm.h"

#include "engine/oscillators/OscHighRender.h"

SinOscHighFm::SinOscHighFm(SynthContext* context) : SinOscLowFm(context) {}

void SinOscHighFm::process() {
    const float step = oscHigh::usableStep(input1Value());
    renderFmBlock(
        previousDepth, input2Value(), blockSize(),
        [&] { renderShape(samples(), blockSize(), phase, step, TableSineShape{}); },
        [&](float depthStart, float depthStep) {
            renderFm(samples(), blockSize(), phase, step, input0Output(), depthStart, depthStep,
                     TableSineShape{});
        });
}

SinOscHighFmHolder::SinOscHighFmHolder(SynthContext* context)
    : ThreeInputAudioHolder(context, createSinOscHighFm) {}

Module* createSinOscHighFm(SynthContext* context) { return new SinOscHighFm(context); }
