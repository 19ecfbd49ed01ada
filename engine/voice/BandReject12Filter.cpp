#include "engine/voice/BandReject12Filter.h"

#include "engine/voice/SoftClipper.h"

namespace {

float singleSectionGain(double beta) { return static_cast<float>(beta); }

} // namespace

BandReject12Filter::BandReject12Filter(SynthContext* context)
    : BandPass12Filter(context)
{
}

BandReject12Filter::NotchCoefficients BandReject12Filter::notchTargets(float (*gainOf)(double beta))
{
    NotchCoefficients current = {coefficients.a0, coefficients.a1, coefficients.a2, c};
    const NotchCoefficients target =
        blockTargets(current, input1Value(), input2Value(), input3Value(), [gainOf](float step, float resonance) {
            const BandPoles poles = bandPoles(step, 0.5 * (8.0 - static_cast<double>(7.6f) * resonance));
            const double middle = poles.cosine * -2.0;
            return NotchCoefficients{gainOf(poles.beta), static_cast<float>(middle * poles.beta),
                                     static_cast<float>(poles.a2), static_cast<float>(middle)};
        });
    // The first block after a reset starts at the targets.
    coefficients = {current.a0, current.a1, current.a2};
    c = current.c;
    return target;
}

void BandReject12Filter::storeNotch(const NotchCoefficients& target)
{
    coefficients = {target.a0, target.a1, target.a2};
    c = target.c;
}

void BandReject12Filter::process()
{
    const NotchCoefficients target = notchTargets(singleSectionGain);
    const float levelTarget = input3Value();
    const float* in = input0Output();
    float* out = samples();
    const int n = blockSize();
    const float da0 = rampStep(coefficients.a0, target.a0);
    const float da1 = rampStep(coefficients.a1, target.a1);
    const float da2 = rampStep(coefficients.a2, target.a2);
    const float dc = rampStep(c, target.c);
    const float dL = rampStep(levelStart, levelTarget);
    const float fraction = knee;
    float a0 = coefficients.a0;
    float a1 = coefficients.a1;
    float a2 = coefficients.a2;
    float middle = c;
    float level = levelStart;
    float s1 = state1;
    float s2 = state2;
    for (int i = 0; i < n; ++i) {
        a0 += da0;
        a1 += da1;
        a2 += da2;
        middle += dc;
        const float ax = a0 * in[i];
        const float v = ax + s1;
        out[i] = softClip(v, level, fraction);
        s1 = (middle * ax + s2) - a1 * v;
        s2 = ax - a2 * v;
        level += dL;
    }
    storeNotch(target);
    levelStart = levelTarget;
    state1 = s1;
    state2 = s2;
}

BandReject12FilterHolder::BandReject12FilterHolder(SynthContext* context)
    : FilterHolder<4>(context, createBandReject12Filter)
{
}

Module* createBandReject12Filter(SynthContext* context) { return new BandReject12Filter(context); }
