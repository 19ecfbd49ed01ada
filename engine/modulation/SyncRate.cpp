/*
 * Turns the speed route into a rate that stays finite, by limiting the exponent before fastExp and
 * the product after it. The holder keeps both settings and pushes them as a pair after a change or
 * an allocation that created modules.
 */
#include "engine/modulation/SyncRate.h"

#include "engine/framework/FastMath.h"
#include "engine/framework/ModuleCreator.h"

#include <limits>

SyncRate::SyncRate(SynthContext* context) : OneInputModule(context) {}

void SyncRate::process() {
    float x = input0Value() * exponent;
    // Only NaN differs from itself; both range comparisons below are false for it and would let it
    // through.
    if (x != x) x = 0.0f;
    if (x > maxExponent)
        x = maxExponent;
    else if (x < -maxExponent)
        x = -maxExponent;
    const float rate = fastExp(x) * factor;
    // The product can still overflow: e^88 is about 1.65e38, so a factor of 3 exceeds the largest
    // float, about 3.4e38. Infinity and NaN both fail this comparison and give that largest float.
    signal.set(rate <= std::numeric_limits<float>::max() ? rate
                                                         : std::numeric_limits<float>::max());
}

SyncRateHolder::SyncRateHolder(SynthContext* context)
    : OneInputHolder(context, createModule<SyncRate>) {}

void SyncRateHolder::allocate() {
    OneInputHolder::allocate();
    if (createdModules()) pushSettings();
}

void SyncRateHolder::setExponent(float k) {
    exponent = k;
    pushSettings();
}

void SyncRateHolder::setFactor(float value) {
    factor = value;
    pushSettings();
}

void SyncRateHolder::pushSettings() {
    forEachModule<SyncRate>([this](SyncRate* module) {
        module->setExponent(exponent);
        module->setFactor(factor);
    });
}
