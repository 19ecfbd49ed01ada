/*
 * Multiplies the rate input by a fresh random factor near 1 on each granted tick.
 */
#include "engine/modulation/RateJitter.h"

#include "engine/framework/ModuleCreator.h"
#include "engine/framework/RandomSource.h"

RateJitter::RateJitter(SynthContext* context) : TwoInputModule(context) {}

void RateJitter::update(std::uint32_t tick) {
    if (!claimTick(tick)) return;
    // Pulled before it is read, so that the rate belongs to this tick.
    input0()->pull(tick);
    signal.set((randomBipolar() * 0.001f + 1.0f) * input0Value());
}

RateJitterHolder::RateJitterHolder(SynthContext* context)
    : TwoInputHolder(context, createModule<RateJitter>) {}
