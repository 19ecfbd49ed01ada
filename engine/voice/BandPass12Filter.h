#pragma once

#include "engine/voice/FilterHolder.h"
#include "engine/voice/FilterModule.h"
#include "engine/voice/SoftClipper.h"

// "Band Pass 12(6+6)dB/Oct": the bilinear band-pass biquad with its centre at
// the full frequency of the cutoff step (an octave above the lowpass and
// highpass corners of the same setting), bandwidth term h sin w with
// h = (4 - 3.98 resonance) / 2 (Q 0.25 to 50), and centre gain
// 1 / (1.06 - resonance). The states take the unclipped value; the
// saturation shapes the output only. The derived band classes share its
// fields. Inputs: 0 signal, 1 step, 2 resonance, 3 saturation level.
class BandPass12Filter : public FourInputFilterModule {
public:
    struct Coefficients {
        float a0;  // input gain
        float a1;  // feedback
        float a2;
    };

    explicit BandPass12Filter(SynthContext* context);

    void resetState() override;
    void process() override;

protected:
    // The block loop every band filter shares: a0, a1, a2 and the saturation
    // level ramp linearly from the values the last block ended on to the
    // targets, which they end on. Per sample, section(x, k) runs the filter's
    // own recurrence on the input x with the ramped coefficients k, advancing
    // its states, and returns the unclipped value that the loop saturates
    // into the output.
    template <class Section>
    void renderBlock(const Coefficients& target, float levelTarget, Section section);

    Coefficients coefficients = {0.0f, 0.0f, 0.0f};
    float state1 = 0.0f;
    float state2 = 0.0f;
};

template <class Section>
void BandPass12Filter::renderBlock(const Coefficients& target, float levelTarget, Section section) {
    const float* in = input0Output();
    float* out = samples();
    const int n = blockSize();
    const Coefficients delta = {rampStep(coefficients.a0, target.a0),
                                rampStep(coefficients.a1, target.a1),
                                rampStep(coefficients.a2, target.a2)};
    const float dL = rampStep(levelStart, levelTarget);
    const float fraction = knee;
    Coefficients k = coefficients;
    float level = levelStart;
    for (int i = 0; i < n; ++i) {
        k.a0 += delta.a0;
        k.a1 += delta.a1;
        k.a2 += delta.a2;
        out[i] = softClip(section(in[i], static_cast<const Coefficients&>(k)), level, fraction);
        level += dL;
    }
    coefficients = target;
    levelStart = levelTarget;
}

class BandPass12FilterHolder : public FilterHolder<4> {
public:
    explicit BandPass12FilterHolder(SynthContext* context);
};

Module* createBandPass12Filter(SynthContext* context);

// The band-pass pole coefficients for bandwidth factor h: beta = 1 / (1 +
// h sin w), a1 = -2 beta cos w, a2 = 2 beta - 1, with w = 2 pi step from the
// sine table. Computed in double.
struct BandPoles {
    double beta;
    double cosine;
    double a1;
    double a2;
};
BandPoles bandPoles(float step, double h);

// The band-pass coefficients of one section or of two equal sections in
// cascade: h = (4 - 3.98 resonance) / 2, input gain (1 - beta) per section,
// times the centre gain 1 / (1.06 - resonance).
BandPass12Filter::Coefficients bandPassCoefficients(float step, float resonance, bool twoSections);
