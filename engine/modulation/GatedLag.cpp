/*
 * Smooths a signal once per tick, passing the gate to the lag as its jump flag.
 */
#include "engine/modulation/GatedLag.h"

#include "engine/framework/ModuleCreator.h"

GatedLag::GatedLag(SynthContext* context) : ThreeInputModule(context) {}

void GatedLag::update(std::uint32_t tick) {
    if (stamp() == tick) return;
    // Needs the previous stamp, so it runs before setStamp(), which itself precedes the pulls so a
    // repeated call returns at once.
    lag.noteTick(stamp(), tick);
    setStamp(tick);
    input0()->pull(tick);
    input1()->pull(tick);
    const float c = OnePoleLag::safeCoefficient(input2Value());
    signal.set(lag.step(input0Value(), c, 1.0f - c, input1Value() >= 0.5f));
}

void GatedLag::resetState() { lag.jumpPending = true; }

GatedLagHolder::GatedLagHolder(SynthContext* context)
    : ThreeInputHolder(context, createModule<GatedLag>) {}
