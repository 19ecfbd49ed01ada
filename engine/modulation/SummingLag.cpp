/*
 * Sums two pulled inputs and smooths the sum with a one-pole lag, one step per tick.
 */
#include "engine/modulation/SummingLag.h"

#include "engine/framework/ModuleCreator.h"

SummingLag::SummingLag(SynthContext* context) : ThreeInputModule(context) {}

void SummingLag::update(std::uint32_t tick) {
    if (stamp() == tick) return;
    lag.noteTick(stamp(), tick);
    setStamp(tick);
    input0()->pull(tick);
    input1()->pull(tick);
    // Keeps both weights within 0..1: a coefficient of 1.5 acts as 1, which holds the old value.
    const float c = OnePoleLag::safeCoefficient(input2Value());
    signal.set(lag.step(input1Value() + input0Value(), c, 1.0f - c));
}

void SummingLag::resetState() { lag.jumpPending = true; }

SummingLagHolder::SummingLagHolder(SynthContext* context)
    : ThreeInputHolder(context, createModule<SummingLag>) {}
