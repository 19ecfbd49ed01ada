/*
 * Renders a phase-modulated saw, choosing for each block between a plain and a modulated render by
 * the FM depth. process leaves that choice to renderFmBlock, while prepareUpdate makes the plain
 * test itself so that an unmodulated block can go to renderSawBatch. Both carry previousDepth and
 * harmonicCount from block to block, so a block must go through only one of them.
 */
#include "engine/oscillators/SawOscHighFm.h"

#include "engine/oscillators/OscHighRender.h"

SawOscHighFm::SawOscHighFm(SynthContext* context) : SinOscLowFm(context) {}

void SawOscHighFm::resetState() {
    // The base sets previousDepth back to -1, which this override would otherwise leave stale.
    SinOscLowFm::resetState();
    harmonicCount = -1;
}

void SawOscHighFm::process() {
    const float step = oscHigh::usableStep(input1Value());
    // Built once, ahead of the choice, so both renders follow the same plan.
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

Module::BatchRender SawOscHighFm::prepareUpdate(std::uint32_t tick) {
    if (!claimTickAfterGap(tick)) return nullptr;
    updateInputs(tick);
#if defined(__SSE2__)
    const float step = oscHigh::usableStep(input1Value());
    const float depth = input2Value();
    // The depth ramps from the last block's value, so a drop from 0.5 to 0 still makes this block
    // modulated; the next one at 0 is plain.
    const float depthStart = rampStart(previousDepth, depth);
    // The plain way of renderFmBlock, with the plan of process.
    if (depthStart <= fmDepthThreshold && depth <= fmDepthThreshold && blockSize() % 4 == 0) {
        // Built only inside this branch, because process below builds its own plan from the same
        // harmonicCount.
        const oscHigh::BlockPlan<oscHigh::SawShape> plan(harmonicCount,
                                                         oscHigh::harmonicCountFor(step));
        // renderFmBlock is bypassed on this way, so the depth has to be stored here for the next
        // block's ramp.
        previousDepth = depth;
        if (plan.way == oscHigh::Way::corrected) {
            job = SawJob{samples(), &phase, step, blockSize()};
            pendingRender = &renderSawBatch;
            return pendingRender;
        }
        oscHigh::renderBlock(samples(), blockSize(), phase, step, oscHigh::sawShape(step), plan);
        return nullptr;
    }
#endif
    process();
    return nullptr;
}

void* SawOscHighFm::batchJob() { return &job; }

SawOscHighFmHolder::SawOscHighFmHolder(SynthContext* context)
    : ThreeInputAudioHolder(context, createSawOscHighFm) {}

Module* createSawOscHighFm(SynthContext* context) { return new SawOscHighFm(context); }
