#include "engine/voice/Lowpass24Filter.h"

#include "engine/voice/FilterMath.h"
#include "engine/voice/SoftClipper.h"

#include <cmath>

Lowpass24Filter::Lowpass24Filter(SynthContext* context) : FourInputFilterModule(context) {
    Lowpass24Filter::resetState();
}

void Lowpass24Filter::resetState() {
    forgetControls();
    state1 = 0.0;
    state2 = 0.0;
    state3 = 0.0;
    state4 = 0.0;
}

template <bool lowpass>
Lowpass24Filter::Coefficients Lowpass24Filter::cornerCoefficients(float factor, float resonance,
                                                                  double w) {
    const double r = static_cast<double>(resonance) * static_cast<double>(factor);
    const double ww = w * w;
    const double q1 = std::sqrt(r);
    const double q2 = std::sqrt(q1);
    const double p = q1 + 1.0;
    const double q = q2 * filterSqrt2;

    const double firstA = (p + q) * ww;
    const double firstB = (-q2 * filterSqrt2 - 2.0) * w;
    const double firstC = firstA + 1.0;
    const double firstD = firstC - firstB;
    const double secondA = (p - q) * ww;
    const double secondB = (q2 * filterSqrt2 - 2.0) * w;
    const double secondC = secondA + 1.0;
    const double secondD = secondC - secondB;
    const double g = (secondA / secondD) * (firstA / ((r + 1.0) * firstD));
    const double a1 = (lowpass ? 2.0 * (firstA - 1.0) : 2.0 * (1.0 - firstA)) / firstD;
    const double b1 = (lowpass ? 2.0 * (secondA - 1.0) : 2.0 * (1.0 - secondA)) / secondD;
    return {g, a1, (firstC + firstB) / firstD, b1, (secondC + secondB) / secondD};
}

template Lowpass24Filter::Coefficients Lowpass24Filter::cornerCoefficients<true>(float, float,
                                                                                 double);
template Lowpass24Filter::Coefficients Lowpass24Filter::cornerCoefficients<false>(float, float,
                                                                                  double);

void Lowpass24Filter::process() {
    render<true>(blockTargets(
        coefficients, input1Value(), input2Value(), input3Value(), [](float step, float resonance) {
            return cornerCoefficients<true>(4.08f, resonance, lowpassWarp(step));
        }));
}

template <bool lowpass>
void Lowpass24Filter::render(const Coefficients& target) {
    const float levelTarget = input3Value();
    const float* in = input0Output();
    float* out = samples();
    const int n = blockSize();
    const double dg = rampStep(coefficients.g, target.g);
    const double da1 = rampStep(coefficients.a1, target.a1);
    const double da2 = rampStep(coefficients.a2, target.a2);
    const double db1 = rampStep(coefficients.b1, target.b1);
    const double db2 = rampStep(coefficients.b2, target.b2);
    const float dL = rampStep(levelStart, levelTarget);
    const double fraction = knee;
    double g = coefficients.g;
    double a1 = coefficients.a1;
    double a2 = coefficients.a2;
    double b1 = coefficients.b1;
    double b2 = coefficients.b2;
    float level = levelStart;
    double s1 = state1;
    double s2 = state2;
    double s3 = state3;
    double s4 = state4;
    for (int i = 0; i < n; ++i) {
        g += dg;
        a1 += da1;
        a2 += da2;
        b1 += db1;
        b2 += db2;
        const double gx = g * static_cast<double>(in[i]);
        const double w = gx + s1;
        const double v = w + s3;
        const double y = softClip(v, static_cast<double>(level), fraction);
        out[i] = static_cast<float>(y);
        const double fed = lowpass ? y : v;
        if constexpr (lowpass) {
            s1 = (2.0 * gx + s2) - a1 * w;
            s3 = (2.0 * w + s4) - b1 * fed;
        } else {
            s1 = (s2 - 2.0 * gx) - a1 * w;
            s3 = (s4 - 2.0 * w) - b1 * fed;
        }
        s2 = gx - a2 * w;
        s4 = w - b2 * fed;
        level += dL;
    }
    coefficients = target;
    levelStart = levelTarget;
    state1 = s1;
    state2 = s2;
    state3 = s3;
    state4 = s4;
}

template void Lowpass24Filter::render<true>(const Coefficients&);
template void Lowpass24Filter::render<false>(const Coefficients&);

Lowpass24FilterHolder::Lowpass24FilterHolder(SynthContext* context)
    : FilterHolder<4>(context, createLowpass24Filter) {}

Module* createLowpass24Filter(SynthContext* context) { return new Lowpass24Filter(context); }
