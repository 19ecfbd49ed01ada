/*
 * Turns a lag time into a one-pole coefficient and republishes it when the time, sample rate or
 * block size changes, never during a pass.
 */
#include "engine/modulation/LagCoefficient.h"

#include "engine/framework/FastMath.h"
#include "engine/framework/ModuleCreator.h"

float lagCoefficientFor(float time, float controlRate) {
    const float blocks = controlRate * clampNonNegative(time);
    // The added 1 keeps the divisor at 1 or more, so time 0 gives 10^-3 and 99 blocks give
    // 10^-0.03, about 0.933.
    return fastPow10(-3.0f / (blocks + 1.0f));
}

LagCoefficient::LagCoefficient(SynthContext* context) : ScalarModule(context) {
    markInert();
    recompute();
}

void LagCoefficient::reset(std::uint32_t) {}

void LagCoefficient::update(std::uint32_t) {}

void LagCoefficient::sampleRateChanged() { recompute(); }

void LagCoefficient::blockSizeChanged() { recompute(); }

void LagCoefficient::setTime(float seconds) {
    lagTime = seconds;
    recompute();
}

void LagCoefficient::recompute() { signal.set(lagCoefficientFor(lagTime, controlRate())); }

LagCoefficientHolder::LagCoefficientHolder(SynthContext* context)
    : SourceHolder(context, createModule<LagCoefficient>) {}

void LagCoefficientHolder::setTime(float seconds) { coefficient()->setTime(seconds); }
