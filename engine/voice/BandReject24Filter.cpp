#include "engine/voice/BandReject24Filter.h"

#include "engine/voice/SoftClipper.h"

namespace {

float twoSectionGain(double beta) { return static_cast<float>(beta * beta); }

} // namespace

BandReject24Filter::BandReject24Filter(SynthContext* context)
    : BandReject12Filter(context)
{
    BandReject24Filter::resetState();
}

void BandReject24Filter::resetState()
{
    BandReject12Filter::resetState();
    state3 = 0.0f;
    state4 = 0.0f;
}

void BandReject24Filter::process()
{
    const NotchCoefficients target = notchTargets(twoSectionGain);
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
    float s3 = state3;
    float s4 = state4;
    for (int i = 0; i < n; ++i) {
        a0 += da0;
        a1 += da1;
        a2 += da2;
        middle += dc;
        const float gx = a0 * in[i];
        const float w = gx + s1;
        const float v = w + s3;
        out[i] = softClip(v, level, fraction);
        s1 = (middle * gx + s2) - a1 * w;
        s2 = gx - a2 * w;
        s3 = (middle * w + s4) - a1 * v;
        s4 = w - a2 * v;
        level += dL;
    }
    storeNotch(target);
    levelStart = levelTarget;
    state1 = s1;
    state2 = s2;
    state3 = s3;
    state4 = s4;
}

BandReject24FilterHolder::BandReject24FilterHolder(SynthContext* context)
    : FilterHolder<4>(context, createBandReject24Filter)
{
}

Module* createBandReject24Filter(SynthContext* context) { return new BandReject24Filter(context); }
