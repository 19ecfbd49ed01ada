/*
 * Smooths input 0 at most once per tick, using the coefficient found on input 1.
 */
#include "engine/modulation/LagFilter.h"

#include "engine/framework/ModuleCreator.h"

LagFilter::LagFilter(SynthContext* context) : TwoInputModule(context) {}

void LagFilter::update(std::uint32_t tick) {
    if (stamp() == tick) return;
    // The lag needs the previous stamp, so this must run before setStamp overwrites it.
    lag.noteTick(stamp(), tick);
    setStamp(tick);
    input0()->pull(tick);
    const float c = OnePoleLag::safeCoefficient(input1Value());
    signal.set(lag.step(input0Value(), c, 1.0f - c));
}

void LagFilter::resetState() { lag.jumpPending = true; }

LagFilterHolder::LagFilterHolder(SynthContext* context)
    : TwoInputHolder(context, createModule<LagFilter>) {}
