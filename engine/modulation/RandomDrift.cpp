/*
 * Ramps linearly from one random target to the next, a step per granted tick, and scales the
 * result by the amount. Construction and a reset pick a random phase as well as random targets, so
 * voices do not turn at the same moment.
 */
#include "engine/modulation/RandomDrift.h"

#include "engine/framework/FastMath.h"

RandomDrift::RandomDrift(SynthContext* context) : VoiceSource(context) {
    recomputeStep();
    resetState();
}

void RandomDrift::update(std::uint32_t tick) {
    if (!claimTick(tick)) return;
    signal.set(((to - from) * phase + from) * amount);
    phase += step;
    // The reached target becomes the next start, so the ramp goes on without a jump. Subtracting 1
    // keeps the overshoot: a phase of 1.02 continues at 0.02.
    if (phase >= 1.0f) {
        from = to;
        to = randomBipolar();
        phase -= 1.0f;
    }
}

void RandomDrift::resetState() {
    from = randomBipolar();
    to = randomBipolar();
    phase = randomUnit();
}

void RandomDrift::sampleRateChanged() { recomputeStep(); }

void RandomDrift::blockSizeChanged() { recomputeStep(); }

// A control rate of 100 gives a step of 0.001, so 1000 updates per ramp.
void RandomDrift::recomputeStep() { step = targetsPerSecond / controlRate(); }

RandomDriftHolder::RandomDriftHolder(SynthContext* context)
    : VoiceSourceHolderOf<RandomDrift>(context) {}

void RandomDriftHolder::allocate() {
    VoiceSourceHolderOf<RandomDrift>::allocate();
    if (createdModules()) pushAmount();
}

void RandomDriftHolder::setAmount(float value) {
    amount = value;
    pushAmount();
}

void RandomDriftHolder::pushAmount() {
    forEachModule<RandomDrift>([this](RandomDrift* module) { module->setAmount(amount); });
}
