/*
 * Turns the two cut frequencies into the coefficient record both cut filters read. process()
 * limits the frequencies, compares them with the cached pair and either lowers the changed mark or
 * computes a new set; a state reset or a new sample rate empties the cache so that the next block
 * computes again.
 */
#include "engine/effect/CutFilterCoefficients.h"

#include "engine/framework/FastMath.h"

static_assert(sizeof(CutFilterCoefficients::Record) ==
              CutFilterCoefficients::recordFloats * sizeof(float));

namespace {

// Written so that NaN fails the comparison and becomes the minimum too.
float limitedFrequency(float hz) {
    return hz > CutFilterCoefficients::minimumFrequency ? hz
                                                        : CutFilterCoefficients::minimumFrequency;
}

// tan(pi x / 2) of the frequency ratio x. The half is part of the design:
// the filters' corners lie at half the frequency given, the same convention
// as the voice filters.
float prewarp(float hz, float rate) {
    const float ratio = hz / rate;
    return fastTan(0.5f * (ratio < CutFilterCoefficients::maximumRatio
                               ? ratio
                               : CutFilterCoefficients::maximumRatio));
}

}  // namespace

CutFilterCoefficients::CutFilterCoefficients(SynthContext* context) : TwoInputModule(context) {
    setOutputData(&record.a);
}

void CutFilterCoefficients::sampleRateChanged() { resetState(); }

void CutFilterCoefficients::clearOutput() {
    signal.clear();
    record = Record{0.0f, 0.0f, 0.0f, 0.0f};
}

void CutFilterCoefficients::resetState() {
    // Limited frequencies are at least 1, so -1 never matches and forces a computation.
    cachedHighCut = -1.0f;
    cachedLowCut = -1.0f;
    record = Record{0.0f, 0.0f, 0.0f, 0.0f};
}

void CutFilterCoefficients::process() {
    const float h = limitedFrequency(input0Value());
    const float l = limitedFrequency(input1Value());
    if (h == cachedHighCut && l == cachedLowCut) {
        record.changed = 0.0f;
        return;
    }
    cachedHighCut = h;
    cachedLowCut = l;
    const float rate = sampleRate();
    const float tH = prewarp(h, rate);
    // With tH = tL = 0.25, gH is 0.2 and uL 0.8, giving bH 0.6, bL 0.6 and a 0.16.
    const float gH = tH / (1.0f + tH);
    const float tL = prewarp(l, rate);
    const float uL = 1.0f / (1.0f + tL);
    record.bH = 1.0f - 2.0f * gH;
    record.bL = 2.0f * uL - 1.0f;
    record.a = gH * uL;
    record.changed = 1.0f;
}
