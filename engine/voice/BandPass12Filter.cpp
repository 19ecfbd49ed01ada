/*
 * Computes band-pass coefficients from cutoff step and resonance and runs the two-state filter
 * with them. Each block process gets new targets, and renderBlock ramps towards them while the
 * lambda carries the states from sample to sample.
 */
#include "engine/voice/BandPass12Filter.h"

#include "engine/framework/FastMath.h"

BandPoles bandPoles(float step, double h) {
    const double sine = sineLookup(step);
    const double cosine = fastCos(step);
    // At step 0.25 the sine is 1 and the cosine 0; with h = 2, beta is 1/3, a1 is 0 and a2 is
    // -1/3.
    const double beta = 1.0 / (1.0 + sine * h);
    return {beta, cosine, (-2.0 * beta) * cosine, 2.0 * beta - 1.0};
}

BandPass12Filter::Coefficients bandPassCoefficients(float step, float resonance, bool twoSections) {
    const double res = resonance;
    const BandPoles poles = bandPoles(step, (4.0 - static_cast<double>(3.98f) * res) * 0.5);
    const double gain = 1.0 - poles.beta;
    // Resonance must stay below 1.06, where the divisor reaches 0. At resonance 1 it is 0.06, a
    // centre gain of about 16.7.
    const double a0 = (twoSections ? gain * gain : gain) / (static_cast<double>(1.06f) - res);
    return {static_cast<float>(a0), static_cast<float>(poles.a1), static_cast<float>(poles.a2)};
}

namespace {

BandPass12Filter::Coefficients bandPassTargets(float step, float resonance) {
    return bandPassCoefficients(step, resonance, false);
}

}  // namespace

BandPass12Filter::BandPass12Filter(SynthContext* context) : FourInputFilterModule(context) {
    BandPass12Filter::resetState();
}

void BandPass12Filter::resetState() {
    forgetControls();
    state1 = 0.0f;
    state2 = 0.0f;
}

void BandPass12Filter::process() {
    const float levelTarget = input3Value();
    const Coefficients target =
        blockTargets(coefficients, input1Value(), input2Value(), levelTarget, bandPassTargets);
    // The lambda works on local copies, so they must be written back after the loop or the next
    // block would resume from old states.
    float s1 = state1;
    float s2 = state2;
    renderBlock(target, levelTarget, [&](float x, const Coefficients& k) {
        const float ax = k.a0 * x;
        const float v = ax + s1;
        s1 = s2 - k.a1 * v;
        // The minus sign on ax puts the zeros at 0 Hz and half the sample rate.
        s2 = -ax - k.a2 * v;
        return v;
    });
    state1 = s1;
    state2 = s2;
}

BandPass12FilterHolder::BandPass12FilterHolder(SynthContext* context)
    : FilterHolder<4>(context, createBandPass12Filter) {}

Module* createBandPass12Filter(SynthContext* context) { return new BandPass12Filter(context); }
