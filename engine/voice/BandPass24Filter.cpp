/*
 * Runs each voice block through two chained second-order sections sharing one coefficient set;
 * process takes its targets from blockTargets and carries four states from block to block, which
 * resetState clears.
 */
#include "engine/voice/BandPass24Filter.h"

namespace {

BandPass12Filter::Coefficients bandPassTargets(float step, float resonance) {
    return bandPassCoefficients(step, resonance, true);
}

}  // namespace

BandPass24Filter::BandPass24Filter(SynthContext* context) : BandPass12Filter(context) {
    BandPass24Filter::resetState();
}

void BandPass24Filter::resetState() {
    BandPass12Filter::resetState();
    state3 = 0.0f;
    state4 = 0.0f;
}

void BandPass24Filter::process() {
    const float levelTarget = input3Value();
    const Coefficients target =
        blockTargets(coefficients, input1Value(), input2Value(), levelTarget, bandPassTargets);
    float s1 = state1;
    float s2 = state2;
    float s3 = state3;
    float s4 = state4;
    renderBlock(target, levelTarget, [&](float x, const Coefficients& k) {
        const float gx = k.a0 * x;
        const float w = gx + s1;
        // w enters the second section without another gain, since k.a0 already covers both.
        const float v = w + s3;
        s1 = s2 - k.a1 * w;
        // No middle input term and a negated delayed input put the section's zeros at 0 Hz and
        // half the sample rate.
        s2 = -gx - k.a2 * w;
        s3 = s4 - k.a1 * v;
        s4 = -w - k.a2 * v;
        return v;
    });
    state1 = s1;
    state2 = s2;
    state3 = s3;
    state4 = s4;
}

BandPass24FilterHolder::BandPass24FilterHolder(SynthContext* context)
    : FilterHolder<4>(context, createBandPass24Filter) {}

Module* createBandPass24Filter(SynthContext* context) { return new BandPass24Filter(context); }
