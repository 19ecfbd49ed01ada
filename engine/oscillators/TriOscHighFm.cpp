#include "engine/oscillators/TriOscHighFm.h"

#include "engine/oscillators/OscHighRender.h"

TriOscHighFm::TriOscHighFm(SynthContext* context)
    : SinOscLowFm(context)
{
}

void TriOscHighFm::resetState()
{
    SinOscLowFm::resetState();
    harmonicCount = -1;
}

void TriOscHighFm::process()
{
    const float step = oscHigh::usableStep(input1Value());
    const float depth = input2Value();
    const float depthStart = rampStart(previousDepth, depth);
    const oscHigh::BlockPlan<oscHigh::TriangleShape> plan(harmonicCount, oscHigh::harmonicCountFor(step));
    if (depthStart <= fmDepthThreshold && depth <= fmDepthThreshold) {
        oscHigh::renderBlock(samples(), blockSize(), phase, step, oscHigh::triangleShape(step), plan);
    } else {
        const float depthStep = (depth - depthStart) / float(blockSize());
        oscHigh::renderModulatedBlock(samples(), blockSize(), phase, step, input0Output(), depthStart, depthStep,
                                      oscHigh::triangleShape(step), plan);
    }
    previousDepth = depth;
}

TriOscHighFmHolder::TriOscHighFmHolder(SynthContext* context)
    : ThreeInputAudioHolder(context, createTriOscHighFm)
{
}

Module* createTriOscHighFm(SynthContext* context) { return new TriOscHighFm(context); }
