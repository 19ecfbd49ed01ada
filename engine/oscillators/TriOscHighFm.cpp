/*
 * Renders a phase-modulated, band-limited triangle: one step and one plan are prepared per block,
 * then renderFmBlock picks the plain or the modulated renderer from the previous and current
 * depth.
 */
#include "engine/oscillators/TriOscHighFm.h"

#include "engine/oscillators/OscHighRender.h"

TriOscHighFm::TriOscHighFm(SynthContext* context) : SinOscLowFm(context) {}

// This override replaces the base's reset, so the base must be called explicitly to clear its own
// state as well.
void TriOscHighFm::resetState() {
    SinOscLowFm::resetState();
    harmonicCount = -1;
}

void TriOscHighFm::process() {
    const float step = oscHigh::usableStep(input1Value());
    const oscHigh::BlockPlan<oscHigh::TriangleShape> plan(harmonicCount,
                                                          oscHigh::harmonicCountFor(step));
    // A depth falling from 0.5 to 0 still takes the modulated path for one block, since the
    // previous depth is above 0.001; depthStart and depthStep describe that ramp.
    renderFmBlock(
        previousDepth, input2Value(), blockSize(),
        [&] {
            oscHigh::renderBlock(samples(), blockSize(), phase, step, oscHigh::triangleShape(step),
                                 plan);
        },
        [&](float depthStart, float depthStep) {
            oscHigh::renderModulatedBlock(samples(), blockSize(), phase, step, input0Output(),
                                          depthStart, depthStep, oscHigh::triangleShape(step),
                                          plan);
        });
}

TriOscHighFmHolder::TriOscHighFmHolder(SynthContext* context)
    : ThreeInputAudioHolder(context, createTriOscHighFm) {}

Module* createTriOscHighFm(SynthContext* context) { return new TriOscHighFm(context); }
