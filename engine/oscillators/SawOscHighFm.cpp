#include "engine/oscillators/SawOscHighFm.h"

#include "engine/oscillators/OscHighRender.h"

SawOscHighFm::SawOscHighFm(SynthContext* context) : SinOscLowFm(context) {}

void SawOscHighFm::resetState() {
    SinOscLowFm::resetState();
    harmonicCount = -1;
}

void SawOscHighFm::process() {
    const float step = oscHigh::usableStep(input1Value());
    const oscHigh::BlockPlan<oscHigh::SawShape> plan(harmonicCount,
                                                     oscHigh::harmonicCountFor(step));
    renderFmBlock(
        previousDepth, input2Value(), blockSize(),
        [&] {
            oscHigh::renderBlock(samples(), blockSize(), phase, step, oscHigh::sawShape(step),
                                 plan);
        },
        [&](float depthStart, float depthStep) {
            oscHigh::renderModulatedBlock(samples(), blockSize(), phase, step, input0Output(),
                                          depthStart, depthStep, oscHigh::sawShape(step), plan);
        });
}

SawOscHighFmHolder::SawOscHighFmHolder(SynthContext* context)
    : ThreeInputAudioHolder(context, createSawOscHighFm) {}

Module* createSawOscHighFm(SynthContext* context) { return new SawOscHighFm(context); }
