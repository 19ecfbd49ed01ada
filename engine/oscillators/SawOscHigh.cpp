/*
 * Renders a band-limited saw block, either at once or as a job left to renderSawBatch. process
 * always renders at once, while prepareUpdate hands over a block that suits the batch and renders
 * the others itself. Both build their plan from harmonicCount, which carries the last block's
 * count, so a block must go through only one of them.
 */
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

Module::BatchRender SawOscHigh::prepareUpdate(std::uint32_t tick) {
    // Null tells the caller that no batch render is due.
    if (!claimTickAfterGap(tick)) return nullptr;
    updateInputs(tick);
    const float step = oscHigh::usableStep(input0Value());
    const oscHigh::BlockPlan<oscHigh::SawShape> plan(harmonicCount,
                                                     oscHigh::harmonicCountFor(step));
#if defined(__SSE2__)
    // Only corrected blocks with a length divisible by 4 are batched: 64 samples qualify, 66 are
    // rendered below.
    if (plan.way == oscHigh::Way::corrected && blockSize() % 4 == 0) {
        // The job points at the phase member itself, so this object must stay in place until the
        // batch has run.
        job = SawJob{samples(), &phase, step, blockSize()};
        pendingRender = &renderSawBatch;
        return pendingRender;
    }
#endif
    oscHigh::renderBlock(samples(), blockSize(), phase, step, oscHigh::sawShape(step), plan);
    return nullptr;
}

void* SawOscHigh::batchJob() { return &job; }

SawOscHighHolder::SawOscHighHolder(SynthContext* context)
    : OneInputAudioHolder(context, createSawOscHigh) {}

Module* createSawOscHigh(SynthContext* context) { return new SawOscHigh(context); }
