#include "engine/effect/CutFilter.h"

CutFilter::CutFilter(SynthContext* context) : CutFilterBase(context) {}

void CutFilter::reset() {
    clearOutput();
    resetState();
}

void CutFilter::sampleRateChanged() {
    a = bH = bL = 0.0f;
    s1 = s2 = 0.0f;
}

void CutFilter::resetState() { s1 = s2 = 0.0f; }

void CutFilter::update(std::uint32_t tick) {
    // Marked before any pull: the feedback cycle reads this filter's
    // previous block.
    if (!claimTickAfterGap(tick)) return;
    input0()->pull(tick);
    input1()->pull(tick);
    process();
}

void CutFilter::process() {
    // The record's four floats: a, bH, bL, changed. An unlinked input reads
    // the zero constant, which never reports a change.
    const float* record = input1Output();
    float targetA = a, targetBH = bH, targetBL = bL;
    if (record[3] != 0.0f) {
        targetA = record[0];
        targetBH = record[1];
        targetBL = record[2];
    }
    const int n = blockSize();
    const float steps = static_cast<float>(n);
    const float da = (targetA - a) / steps;
    const float dbH = (targetBH - bH) / steps;
    const float dbL = (targetBL - bL) / steps;

    const float* in = input0Output();
    float* out = samples();
    float ca = a, cbH = bH, cbL = bL;
    float lp = s1, hp = s2;
    for (int i = 0; i < n; ++i) {
        ca += da;
        const float x = ca * in[i];
        const float v = x + lp;
        const float y = v + hp;
        out[i] = y;
        cbH += dbH;
        lp = cbH * v + x;
        cbL += dbL;
        hp = cbL * y - v;
    }
    a = targetA;
    bH = targetBH;
    bL = targetBL;
    s1 = lp;
    s2 = hp;
}
