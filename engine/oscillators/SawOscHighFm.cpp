#include "engine/oscillators/SawOscHighFm.h"

#include "engine/oscillators/OscHighRender.h"

SawOscHighFm::SawOscHighFm(SynthContext* context)
    : SinOscLowFm(context)
{
}

void SawOscHighFm::resetState()
{
    SinOscLowFm::resetState();
    harmonicCount = -1;
}

void SawOscHighFm::process()
{
    const float step = oscHigh::usableStep(input1Value());
    const float depth = input2Value();
    const float depthStart = rampStart(previousDepth, depth);
    const oscHigh::BlockPlan<oscHigh::SawShape> plan(harmonicCount, oscHigh::harmonicCountFor(step));
    if (depthStart <= fmDepthThreshold && depth <= fmDepthThreshold) {
        oscHigh::renderBlock(samples(), blockSize(), phase, step, oscHigh::sawShape(step), plan);
    } else {
        const float depthStep = (depth - depthStart) / float(blockSize());
        oscHigh::renderModulatedBlock(samples(), blockSize(), phase, step, input0Output(), depthStart, depthStep,
                                      oscHigh::sawShape(step), plan);
    }
    previousDepth = depth;
}

SawOscHighFmHolder::SawOscHighFmHolder(SynthContext* context)
    : ThreeInputAudioHolder(context, createSawOscHighFm)
{
}

Module* createSawOscHighFm(SynthContext* context) { return new SawOscHighFm(context); }
