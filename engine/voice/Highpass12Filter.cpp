#include "engine/voice/Highpass12Filter.h"

#include "engine/voice/FilterMath.h"

#include <cmath>

namespace {

Lowpass12Filter::Coefficients highpassTargets(float step, float resonance)
{
    const double r = static_cast<double>(resonance) * static_cast<double>(1.98f);
    const double u = highpassWarp(step);
    const double q = std::sqrt(r);
    const double a = ((1.0 - filterSqrt2 * q) + r) * u * u;
    const double b = (filterSqrt2 * q - 2.0) * u;
    const double c = a + 1.0;
    const double d = c - b;
    return {a / ((1.0 + r) * d), 2.0 * (1.0 - a) / d, (c + b) / d};
}

} // namespace

Highpass12Filter::Highpass12Filter(SynthContext* context)
    : Lowpass12Filter(context)
{
}

void Highpass12Filter::process()
{
    render<false>(blockTargets(coefficients, input1Value(), input2Value(), input3Value(), highpassTargets));
}

Highpass12FilterHolder::Highpass12FilterHolder(SynthContext* context)
    : FilterHolder<4>(context, createHighpass12Filter)
{
}

Module* createHighpass12Filter(SynthContext* context) { return new Highpass12Filter(context); }
