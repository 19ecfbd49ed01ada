#include "engine/voice/BandPass12Filter.h"

#include "engine/framework/FastMath.h"
#include "engine/voice/SoftClipper.h"

BandPoles bandPoles(float step, double h)
{
    const double sine = sineLookup(step);
    const double cosine = fastCos(step);
    const double beta = 1.0 / (1.0 + sine * h);
    return {beta, cosine, (-2.0 * beta) * cosine, 2.0 * beta - 1.0};
}

namespace {

BandPass12Filter::Coefficients bandPassTargets(float step, float resonance)
{
    const double res = resonance;
    const BandPoles poles = bandPoles(step, (4.0 - static_cast<double>(3.98f) * res) * 0.5);
    const double a0 = (1.0 - poles.beta) / (static_cast<double>(1.06f) - res);
    return {static_cast<float>(a0), static_cast<float>(poles.a1), static_cast<float>(poles.a2)};
}

} // namespace

BandPass12Filter::BandPass12Filter(SynthContext* context)
    : FourInputFilterModule(context)
{
    BandPass12Filter::resetState();
}

void BandPass12Filter::resetState()
{
    forgetControls();
    state1 = 0.0f;
    state2 = 0.0f;
}

void BandPass12Filter::process()
{
    const float levelTarget = input3Value();
    const Coefficients target =
        blockTargets(coefficients, input1Value(), input2Value(), levelTarget, bandPassTargets);
    const float* in = input0Output();
    float* out = samples();
    const int n = blockSize();
    const float da0 = rampStep(coefficients.a0, target.a0);
    const float da1 = rampStep(coefficients.a1, target.a1);
    const float da2 = rampStep(coefficients.a2, target.a2);
    const float dL = rampStep(levelStart, levelTarget);
    const float fraction = knee;
    float a0 = coefficients.a0;
    float a1 = coefficients.a1;
    float a2 = coefficients.a2;
    float level = levelStart;
    float s1 = state1;
    float s2 = state2;
    for (int i = 0; i < n; ++i) {
        a0 += da0;
        a1 += da1;
        a2 += da2;
        const float ax = a0 * in[i];
        const float v = ax + s1;
        out[i] = softClip(v, level, fraction);
        s1 = s2 - a1 * v;
        s2 = -ax - a2 * v;
        level += dL;
    }
    coefficients = target;
    levelStart = levelTarget;
    state1 = s1;
    state2 = s2;
}

BandPass12FilterHolder::BandPass12FilterHolder(SynthContext* context)
    : FilterHolder<4>(context, createBandPass12Filter)
{
}

Module* createBandPass12Filter(SynthContext* context) { return new BandPass12Filter(context); }
