/*
 * Moves a signal towards a target through a one-pole lag, one step per tick. The coefficient
 * depends on both the lag time and the control rate, so a change of time, sample rate or block
 * size goes through recompute.
 */
#include "engine/modulation/SmoothedValue.h"

#include "engine/framework/ModuleCreator.h"
#include "engine/modulation/LagCoefficient.h"

SmoothedValue::SmoothedValue(SynthContext* context) : ScalarModule(context) { recompute(); }

void SmoothedValue::update(std::uint32_t tick) {
    // A second step in the same tick would make the glide too fast.
    if (stamp() == tick) return;
    // Must come before setStamp, as it needs the old stamp: 8 at tick 9 glides on, 7 at tick 9
    // jumps.
    lag.noteTick(stamp(), tick);
    setStamp(tick);
    signal.set(lag.step(target, coefficient, oneMinusCoefficient));
}

void SmoothedValue::resetState() { lag.jumpPending = true; }

void SmoothedValue::sampleRateChanged() { recompute(); }

void SmoothedValue::blockSizeChanged() { recompute(); }

void SmoothedValue::setTime(float seconds) {
    lagTime = seconds;
    recompute();
}

void SmoothedValue::recompute() {
    coefficient = lagCoefficientFor(lagTime, controlRate());
    oneMinusCoefficient = 1.0f - coefficient;
}

SmoothedValueHolder::SmoothedValueHolder(SynthContext* context)
    : SourceHolder(context, createModule<SmoothedValue>) {}

void SmoothedValueHolder::setTarget(float value) { smoothed()->setTarget(value); }

void SmoothedValueHolder::setTime(float seconds) { smoothed()->setTime(seconds); }
