/*
 * Filters a block through a linear one-pole section followed by a resonant two-pole section whose
 * output is clipped. process derives both sections' coefficients from one root of the resonance,
 * and render ramps to them over the block. One gain at the input covers both sections, so the
 * one-pole state already holds scaled signal. Three states, the last coefficients and the last
 * level link one block to the next.
 */
#include "engine/voice/Lowpass18Filter.h"

#include "engine/voice/FilterMath.h"
#include "engine/voice/SoftClipper.h"

Lowpass18Filter::Lowpass18Filter(SynthContext* context) : FourInputFilterModule(context) {
    // Runs this class's reset even while a derived highpass is being built, since the derived part
    // does not exist yet.
    Lowpass18Filter::resetState();
}

void Lowpass18Filter::resetState() {
    forgetControls();
    state0 = 0.0;
    state1 = 0.0;
    state2 = 0.0;
}

template <bool lowpass>
Lowpass18Filter::Coefficients Lowpass18Filter::cornerCoefficients(float factor, float resonance,
                                                                  double w) {
    const EighteenDbRoot root = eighteenDbRoot(factor, resonance);
    const double r = root.r;
    const double p = root.p;
    // e is the one-pole section's pole times w. With p = 1 and w = 0.5, e = -1 and f = -2, so c1 =
    // 0 and c0 = 0.5 / (1 + r): the section averages two neighbouring samples.
    const double e = (-1.0 - p) * w;
    const double f = e - 1.0;
    const double c0 = e / ((1.0 + r) * f);
    const double c1 = (lowpass ? -(e + 1.0) : e + 1.0) / f;
    const double a = ((1.0 - filterSqrt2 * p) + p * p) * w * w;
    // Changes sign at p = sqrt(2), that is at factor * resonance = 2. Above it the two-pole
    // section is unstable without the clipper.
    const double b = (filterSqrt2 * p - 2.0) * w;
    const double c = a + 1.0;
    const double d = c - b;
    // Both sections' input gains and the 1 / (1 + r) are folded into g, so the loop needs a single
    // multiplication for them.
    return {(a / d) * c0, c1, (lowpass ? 2.0 * (a - 1.0) : 2.0 * (1.0 - a)) / d, (c + b) / d};
}

template Lowpass18Filter::Coefficients Lowpass18Filter::cornerCoefficients<true>(float, float,
                                                                                 double);
// Highpass18Filter links against this instantiation, since the template body is not in the header.
template Lowpass18Filter::Coefficients Lowpass18Filter::cornerCoefficients<false>(float, float,
                                                                                  double);

void Lowpass18Filter::process() {
    render<true>(blockTargets(
        coefficients, input1Value(), input2Value(), input3Value(), [](float step, float resonance) {
            return cornerCoefficients<true>(2.04f, resonance, lowpassWarp(step));
        }));
}

template <bool lowpass>
void Lowpass18Filter::render(const Coefficients& target) {
    const float levelTarget = input3Value();
    const float* in = input0Output();
    float* out = samples();
    const int n = blockSize();
    const double dg = rampStep(coefficients.g, target.g);
    const double dc1 = rampStep(coefficients.c1, target.c1);
    const double da1 = rampStep(coefficients.a1, target.a1);
    const double da2 = rampStep(coefficients.a2, target.a2);
    const float dL = rampStep(levelStart, levelTarget);
    const double fraction = knee;
    double g = coefficients.g;
    double c1 = coefficients.c1;
    double a1 = coefficients.a1;
    double a2 = coefficients.a2;
    float level = levelStart;
    double s0 = state0;
    double s1 = state1;
    double s2 = state2;
    for (int i = 0; i < n; ++i) {
        g += dg;
        c1 += dc1;
        a1 += da1;
        a2 += da2;
        const double gx = g * static_cast<double>(in[i]);
        // w is the one-pole output and the two-pole input; v is the two-pole output before
        // clipping.
        const double w = gx + s0;
        const double v = w + s1;
        const double y = softClip(v, static_cast<double>(level), fraction);
        out[i] = static_cast<float>(y);
        // The lowpass feeds the clipped value back, which limits its oscillation; the highpass
        // feeds back v, so its loop stays linear.
        const double fed = lowpass ? y : v;
        if constexpr (lowpass) {
            // The one-pole state uses w in both variants, so clipping never reaches the first
            // section.
            s0 = c1 * w + gx;
            s1 = (2.0 * w + s2) - a1 * fed;
        } else {
            s0 = c1 * w - gx;
            s1 = (s2 - 2.0 * w) - a1 * fed;
        }
        // Must come after s1 has read the old s2.
        s2 = w - a2 * fed;
        level += dL;
    }
    // The exact targets become the next block's start, whatever rounding the ramp picked up.
    coefficients = target;
    levelStart = levelTarget;
    state0 = s0;
    state1 = s1;
    state2 = s2;
}

template void Lowpass18Filter::render<true>(const Coefficients&);
template void Lowpass18Filter::render<false>(const Coefficients&);

Lowpass18FilterHolder::Lowpass18FilterHolder(SynthContext* context)
    : FilterHolder<4>(context, createLowpass18Filter) {}

Module* createLowpass18Filter(SynthContext* context) { return new Lowpass18Filter(context); }
