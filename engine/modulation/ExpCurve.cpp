#include "engine/modulation/ExpCurve.h"

#include "engine/framework/FastMath.h"
#include "engine/framework/ModuleCreator.h"
#include "engine/framework/ValueScale.h"

ExpCurve::ExpCurve(SynthContext* context) : TwoInputModule(context) {}

void ExpCurve::process() {
    float exponent = (input0Value() + input1Value()) * scale + shift;
    // A NaN input counts as the bottom of the range (value + offset = 0), and
    // very large inputs (or infinities) stop at +-maxExponent: every reader of
    // a curve (times, rates) gets a finite positive number to work with.
    if (exponent != exponent) exponent = shift;
    if (exponent > maxExponent)
        exponent = maxExponent;
    else if (exponent < -maxExponent)
        exponent = -maxExponent;
    signal.set(fastExp(exponent));
}

ExpCurveHolder::ExpCurveHolder(SynthContext* context)
    : TwoInputHolder(context, createModule<ExpCurve>) {}

void ExpCurveHolder::allocate() {
    TwoInputHolder::allocate();
    pushRange();
}

void ExpCurveHolder::setRange(const ExponentialScale* range) {
    scale = range ? range->getLogSpan() : 0.0f;
    shift = range ? range->getLogMin() : 0.0f;
    pushRange();
}

void ExpCurveHolder::pushRange() {
    forEachModule<ExpCurve>([this](ExpCurve* module) { module->setScaleAndShift(scale, shift); });
}
