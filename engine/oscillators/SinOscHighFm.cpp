#include "engine/oscillators/SinOscHighFm.h"

#include "engine/oscillators/OscHighRender.h"

SinOscHighFm::SinOscHighFm(SynthContext* context)
    : SinOscLowFm(context)
{
}

void SinOscHighFm::process()
{
    const float step = oscHigh::usableStep(input1Value());
    const float depth = input2Value();
    const float depthStart = rampStart(previousDepth, depth);
    if (depthStart <= fmDepthThreshold && depth <= fmDepthThreshold) {
        renderShape(samples(), blockSize(), phase, step, TableSineShape{});
    } else {
        const float depthStep = (depth - depthStart) / float(blockSize());
        renderFm(samples(), blockSize(), phase, step, input0Output(), depthStart, depthStep, TableSineShape{});
    }
    previousDepth = depth;
}

SinOscHighFmHolder::SinOscHighFmHolder(SynthContext* context)
    : ThreeInputAudioHolder(context, createSinOscHighFm)
{
}

Module* createSinOscHighFm(SynthContext* context) { return new SinOscHighFm(context); }
