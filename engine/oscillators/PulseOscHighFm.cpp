/*
 * Renders the band-limited pulse with or without phase modulation, as renderFmBlock decides from
 * the depth. Width ramp, pulse shape and harmonic plan are prepared once, before that choice, so
 * both paths use the same ones.
 */
#include "engine/oscillators/PulseOscHighFm.h"

#include "engine/oscillators/OscHighRender.h"

PulseOscHighFm::PulseOscHighFm(SynthContext* context) : PulseOscLowFm(context) {}

void PulseOscHighFm::resetState() {
    PulseOscLowFm::resetState();
    harmonicCount = -1;
}

void PulseOscHighFm::process() {
    const float step = oscHigh::usableStep(input1Value());
    const float width = input2Value();
    const float widthStart = rampStart(previousWidth, width);
    const float widthStep = (width - widthStart) / static_cast<float>(blockSize());
    const oscHigh::BlockPlan<oscHigh::PulseShape> plan(harmonicCount,
                                                       oscHigh::harmonicCountFor(step));
    const oscHigh::PulseShape shape = oscHigh::pulseShape(step, widthStart, widthStep);
    // Going from depth 0 to 0.5 over 16 samples takes the modulated path with a step of 0.03125,
    // since one end is above the threshold. Just after a reset the depth starts at 0.5 with step
    // 0.
    renderFmBlock(
        previousDepth, input3Value(), blockSize(),
        [&] { oscHigh::renderBlock(samples(), blockSize(), phase, step, shape, plan); },
        [&](float depthStart, float depthStep) {
            oscHigh::renderModulatedBlock(samples(), blockSize(), phase, step, input0Output(),
                                          depthStart, depthStep, shape, plan);
        });
    // Saved on either path, so the width ramp stays continuous when modulation starts or stops.
    previousWidth = width;
}

PulseOscHighFmHolder::PulseOscHighFmHolder(SynthContext* context)
    : FourInputAudioHolder(context, createPulseOscHighFm) {}

Module* createPulseOscHighFm(SynthContext* context) { return new PulseOscHighFm(context); }
