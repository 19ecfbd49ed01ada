/*
 * Computes a resonant two-pole section once a block and runs it sample by sample. process turns
 * step and resonance into target coefficients, and render ramps from the previous block's
 * coefficients to these while it filters and clips. The coefficients, the two states and the level
 * reached carry over from block to block, so blocks must be rendered in order. Both templates also
 * serve a highpass through their bool parameter.
 */
#include "engine/voice/Lowpass12Filter.h"

#include "engine/voice/FilterMath.h"
#include "engine/voice/SoftClipper.h"

#include <cmath>

Lowpass12Filter::Lowpass12Filter(SynthContext* context) : FourInputFilterModule(context) {
    // The class is named because a virtual call from a constructor would not reach a derived
    // override anyway.
    Lowpass12Filter::resetState();
}

void Lowpass12Filter::resetState() {
    forgetControls();
    state1 = 0.0;
    state2 = 0.0;
}

// Poles at -(1 - sqrt(r/2)) +- j sqrt(r/2) in units of the corner.
template <bool lowpass>
Lowpass12Filter::Coefficients Lowpass12Filter::cornerCoefficients(float factor, float resonance,
                                                                  double w) {
    const double r = static_cast<double>(resonance) * static_cast<double>(factor);
    // Needs r >= 0: the root of a negative r is a NaN, which would then stay in the states.
    const double q = std::sqrt(r);
    const double a = ((1.0 - filterSqrt2 * q) + r) * w * w;
    // b is minus the damping times w. It turns positive once r passes 2, which 2.04 does from a
    // resonance of about 0.98; a2 then exceeds 1 and the clipper has to bound the loop.
    const double b = (filterSqrt2 * q - 2.0) * w;
    const double c = a + 1.0;
    const double d = c - b;
    // With r = 0 and w = 1: a = 1, b = -2, d = 4, giving a0 = 0.25, a1 = 0 and a2 = 0. An impulse
    // then comes out as 0.25, 0.5, 0.25, which sums to a gain of 1 at 0 Hz.
    return {a / ((1.0 + r) * d), (lowpass ? 2.0 * (a - 1.0) : 2.0 * (1.0 - a)) / d, (c + b) / d};
}

template Lowpass12Filter::Coefficients Lowpass12Filter::cornerCoefficients<true>(float, float,
                                                                                 double);
// Not used in this file: the template body is visible only here, so a highpass in another source
// file links against this instantiation.
template Lowpass12Filter::Coefficients Lowpass12Filter::cornerCoefficients<false>(float, float,
                                                                                  double);

void Lowpass12Filter::process() {
    render<true>(blockTargets(
        coefficients, input1Value(), input2Value(), input3Value(), [](float step, float resonance) {
            return cornerCoefficients<true>(2.04f, resonance, lowpassWarp(step));
        }));
}

template <bool lowpass>
void Lowpass12Filter::render(const Coefficients& target) {
    const float levelTarget = input3Value();
    const float* in = input0Output();
    float* out = samples();
    const int n = blockSize();
    const double da0 = rampStep(coefficients.a0, target.a0);
    const double da1 = rampStep(coefficients.a1, target.a1);
    const double da2 = rampStep(coefficients.a2, target.a2);
    const float dL = rampStep(levelStart, levelTarget);
    const double fraction = knee;
    double a0 = coefficients.a0;
    double a1 = coefficients.a1;
    double a2 = coefficients.a2;
    float level = levelStart;
    double s1 = state1;
    double s2 = state2;
    for (int i = 0; i < n; ++i) {
        // The coefficients step before they are used, the level after, so the first sample is
        // clipped at levelStart.
        a0 += da0;
        a1 += da1;
        a2 += da2;
        const double ax = a0 * static_cast<double>(in[i]);
        const double v = ax + s1;
        const double y = softClip(v, static_cast<double>(level), fraction);
        out[i] = static_cast<float>(y);
        const double fed = lowpass ? y : v;
        if constexpr (lowpass)
            s1 = (2.0 * ax + s2) - a1 * fed;
        else
            s1 = (s2 - 2.0 * ax) - a1 * fed;
        // Written after s1, which still needs the previous s2.
        s2 = ax - a2 * fed;
        level += dL;
    }
    // Stores the target itself rather than the summed ramp, so rounding does not build up over the
    // blocks.
    coefficients = target;
    levelStart = levelTarget;
    state1 = s1;
    state2 = s2;
}

template void Lowpass12Filter::render<true>(const Coefficients&);
template void Lowpass12Filter::render<false>(const Coefficients&);

Lowpass12FilterHolder::Lowpass12FilterHolder(SynthContext* context)
    : FilterHolder<4>(context, createLowpass12Filter) {}

Module* createLowpass12Filter(SynthContext* context) { return new Lowpass12Filter(context); }
