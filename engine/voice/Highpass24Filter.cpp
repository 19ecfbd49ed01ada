#include "engine/voice/Highpass24Filter.h"

#include "engine/voice/FilterMath.h"

#include <cmath>

namespace {

Lowpass24Filter::Coefficients highpassTargets(float step, float resonance)
{
    const double r = static_cast<double>(resonance) * static_cast<double>(3.96f);
    const double u = highpassWarp(step);
    const double uu = u * u;
    const double q1 = std::sqrt(r);
    const double q2 = std::sqrt(q1);
    const double p = q1 + 1.0;
    const double q = q2 * filterSqrt2;

    const double firstA = (p + q) * uu;
    const double firstB = (-q2 * filterSqrt2 - 2.0) * u;
    const double firstC = firstA + 1.0;
    const double firstD = firstC - firstB;
    const double secondA = (p - q) * uu;
    const double secondB = (q2 * filterSqrt2 - 2.0) * u;
    const double secondC = secondA + 1.0;
    const double secondD = secondC - secondB;
    const double g = (secondA / secondD) * (firstA / ((r + 1.0) * firstD));
    return {g, 2.0 * (1.0 - firstA) / firstD, (firstC + firstB) / firstD, 2.0 * (1.0 - secondA) / secondD,
            (secondC + secondB) / secondD};
}

} // namespace

Highpass24Filter::Highpass24Filter(SynthContext* context)
    : Lowpass24Filter(context)
{
}

void Highpass24Filter::process()
{
    render<false>(blockTargets(coefficients, input1Value(), input2Value(), input3Value(), highpassTargets));
}

Highpass24FilterHolder::Highpass24FilterHolder(SynthContext* context)
    : FilterHolder<4>(context, createHighpass24Filter)
{
}

Module* createHighpass24Filter(SynthContext* context) { return new Highpass24Filter(context); }
