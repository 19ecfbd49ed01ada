/*
 * Cuts a band with two chained notch sections that share their poles and one ramped middle
 * coefficient. process gets its targets from the inherited notchTargets, runs both sections on
 * each sample and keeps four states between blocks.
 */
#include "engine/voice/BandReject24Filter.h"

namespace {

// The second section has no input gain of its own, so the front carries both: beta 0.5 gives 0.25.
float twoSectionGain(double beta) { return static_cast<float>(beta * beta); }

}  // namespace

BandReject24Filter::BandReject24Filter(SynthContext* context) : BandReject12Filter(context) {
    BandReject24Filter::resetState();
}

void BandReject24Filter::resetState() {
    BandReject12Filter::resetState();
    state3 = 0.0f;
    state4 = 0.0f;
}

void BandReject24Filter::process() {
    const NotchCoefficients target = notchTargets(twoSectionGain);
    const float dc = rampStep(c, target.c);
    float middle = c;
    float s1 = state1;
    float s2 = state2;
    float s3 = state3;
    float s4 = state4;
    renderBlock({target.a0, target.a1, target.a2}, input3Value(),
                [&](float x, const Coefficients& k) {
                    middle += dc;
                    const float gx = k.a0 * x;
                    const float w = gx + s1;
                    const float v = w + s3;
                    s1 = (middle * gx + s2) - k.a1 * w;
                    s2 = gx - k.a2 * w;
                    // Here w plays the part gx plays in the first section, and s4 must be read
                    // before the next line replaces it.
                    s3 = (middle * w + s4) - k.a1 * v;
                    s4 = w - k.a2 * v;
                    return v;
                });
    c = target.c;
    state1 = s1;
    state2 = s2;
    state3 = s3;
    state4 = s4;
}

BandReject24FilterHolder::BandReject24FilterHolder(SynthContext* context)
    : FilterHolder<4>(context, createBandReject24Filter) {}

Module* createBandReject24Filter(SynthContext* context) { return new BandReject24Filter(context); }
