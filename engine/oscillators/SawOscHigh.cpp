#include "engine/oscillators/SawOscHigh.h"

#include "engine/oscillators/OscHighRender.h"

SawOscHigh::SawOscHigh(SynthContext* context) : SinOscLow(context) {}

void SawOscHigh::resetState() { harmonicCount = -1; }

void SawOscHigh::process() {
    const float step = oscHigh::usableStep(input0Value());
    const oscHigh::BlockPlan<oscHigh::SawShape> plan(harmonicCount,
                                                     oscHigh::harmonicCountFor(step));
    oscHigh::renderBlock(samples(), blockSize(), phase, step, oscHigh::sawShape(step), plan);
}

SawOscHighHolder::SawOscHighHolder(SynthContext* context)
    : OneInputAudioHolder(context, createSawOscHigh) {}

Module* createSawOscHigh(SynthContext* context) { return new SawOscHigh(context); }
