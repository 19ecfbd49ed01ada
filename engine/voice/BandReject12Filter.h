#pragma once

#include "engine/voice/BandPass12Filter.h"

// "Band Reject 12(6+6)dB/Oct": the bilinear notch biquad at the full
// frequency of the step, h = (8 - 7.6 resonance) / 2 (Q 0.125 to 2.5), unity
// gain away from the notch. The numerator's middle coefficient c = -2 cos w
// ramps on its own, so during a ramp the middle term is the ramped c times
// the ramped input gain. The states take the unclipped value.
class BandReject12Filter : public BandPass12Filter {
public:
    struct NotchCoefficients {
        float a0;  // input gain, beta
        float a1;  // feedback
        float a2;
        float c;  // numerator middle coefficient
    };

    explicit BandReject12Filter(SynthContext* context);

    void process() override;

protected:
    // The block's notch coefficients: jumps, ramps and caching as every filter.
    NotchCoefficients notchTargets(float (*gainOf)(double beta));

    // Overwritten by the first coefficients after every reset, before use.
    float c = 0.0f;
};

class BandReject12FilterHolder : public FilterHolder<4> {
public:
    explicit BandReject12FilterHolder(SynthContext* context);
};

Module* createBandReject12Filter(SynthContext* context);
