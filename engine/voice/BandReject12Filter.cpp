/*
 * Removes a band around the cutoff with one second-order section whose numerator is the input gain
 * times (1, c, 1). notchTargets fetches the block's targets and may overwrite coefficients and c,
 * so process calls it before reading c as the start of the ramp. Its gainOf argument lets a
 * derived filter change the input gain while the poles stay the same.
 */
#include "engine/voice/BandReject12Filter.h"

namespace {

float singleSectionGain(double beta) { return static_cast<float>(beta); }

}  // namespace

BandReject12Filter::BandReject12Filter(SynthContext* context) : BandPass12Filter(context) {}

BandReject12Filter::NotchCoefficients BandReject12Filter::notchTargets(
    float (*gainOf)(double beta)) {
    NotchCoefficients current = {coefficients.a0, coefficients.a1, coefficients.a2, c};
    const NotchCoefficients target = blockTargets(
        current, input1Value(), input2Value(), input3Value(),
        [gainOf](float step, float resonance) {
            // The second argument falls from 4 at resonance 0 to about 0.2 at resonance 1, which
            // narrows the notch.
            const BandPoles poles =
                bandPoles(step, 0.5 * (8.0 - static_cast<double>(7.6f) * resonance));
            const double middle = poles.cosine * -2.0;
            return NotchCoefficients{gainOf(poles.beta), static_cast<float>(middle * poles.beta),
                                     static_cast<float>(poles.a2), static_cast<float>(middle)};
        });
    // The first block after a reset starts at the targets.
    coefficients = {current.a0, current.a1, current.a2};
    c = current.c;
    return target;
}

void BandReject12Filter::process() {
    const NotchCoefficients target = notchTargets(singleSectionGain);
    const float dc = rampStep(c, target.c);
    float middle = c;
    float s1 = state1;
    float s2 = state2;
    renderBlock({target.a0, target.a1, target.a2}, input3Value(),
                [&](float x, const Coefficients& k) {
                    // Stepping before use lets the last sample reach the target: c from 0 to 1
                    // over 4 samples gives 0.25, 0.5, 0.75, 1.
                    middle += dc;
                    const float ax = k.a0 * x;
                    const float v = ax + s1;
                    s1 = (middle * ax + s2) - k.a1 * v;
                    s2 = ax - k.a2 * v;
                    return v;
                });
    // Storing the target itself keeps the ramp's rounding from building up across blocks.
    c = target.c;
    state1 = s1;
    state2 = s2;
}

BandReject12FilterHolder::BandReject12FilterHolder(SynthContext* context)
    : FilterHolder<4>(context, createBandReject12Filter) {}

Module* createBandReject12Filter(SynthContext* context) { return new BandReject12Filter(context); }
