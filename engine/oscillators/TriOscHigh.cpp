/*
 * Renders a band-limited triangle one block at a time, choosing its harmonics from the phase step
 * and remembering the count between blocks.
 */
#include "engine/oscillators/TriOscHigh.h"

#include "engine/oscillators/OscHighRender.h"

TriOscHigh::TriOscHigh(SynthContext* context) : SinOscLow(context) {}

void TriOscHigh::resetState() { harmonicCount = -1; }

void TriOscHigh::process() {
    // The harmonic count, the shape and the phase advance all use this adjusted step, never the
    // raw input, so they agree.
    const float step = oscHigh::usableStep(input0Value());
    // Takes the last block's count beside the new one, because a difference between them calls for
    // a crossfade.
    const oscHigh::BlockPlan<oscHigh::TriangleShape> plan(harmonicCount,
                                                          oscHigh::harmonicCountFor(step));
    oscHigh::renderBlock(samples(), blockSize(), phase, step, oscHigh::triangleShape(step), plan);
}

TriOscHighHolder::TriOscHighHolder(SynthContext* context)
    : OneInputAudioHolder(context, createTriOscHigh) {}

Module* createTriOscHigh(SynthContext* context) { return new TriOscHigh(context); }
