#include "engine/voice/Highpass18Filter.h"

#include "engine/voice/FilterMath.h"

namespace {

Lowpass18Filter::Coefficients highpassTargets(float step, float resonance)
{
    const EighteenDbRoot root = eighteenDbRoot(1.98f, resonance);
    const double r = root.r;
    const double p = root.p;
    const double u = highpassWarp(step);
    const double e = (-1.0 - p) * u;
    const double f = e - 1.0;
    const double c0 = e / ((1.0 + r) * f);
    const double c1 = (e + 1.0) / f;
    const double a = ((1.0 - filterSqrt2 * p) + p * p) * u * u;
    const double b = (filterSqrt2 * p - 2.0) * u;
    const double c = a + 1.0;
    const double d = c - b;
    return {(a / d) * c0, c1, 2.0 * (1.0 - a) / d, (c + b) / d};
}

} // namespace

Highpass18Filter::Highpass18Filter(SynthContext* context)
    : Lowpass18Filter(context)
{
}

void Highpass18Filter::process()
{
    render<false>(blockTargets(coefficients, input1Value(), input2Value(), input3Value(), highpassTargets));
}

Highpass18FilterHolder::Highpass18FilterHolder(SynthContext* context)
    : FilterHolder<4>(context, createHighpass18Filter)
{
}

Module* createHighpass18Filter(SynthContext* context) { return new Highpass18Filter(context); }
