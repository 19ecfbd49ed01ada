#pragma once

#include "engine/voice/BandReject12Filter.h"

// "Band Reject 24(12+12)dB/Oct": two equal notch sections in cascade, the
// input gain of both (beta squared) applied once in front.
class BandReject24Filter : public BandReject12Filter {
public:
    explicit BandReject24Filter(SynthContext* context);

    void resetState() override;
    void process() override;

private:
    float state3 = 0.0f;
    float state4 = 0.0f;
};

class BandReject24FilterHolder : public FilterHolder<4> {
public:
    explicit BandReject24FilterHolder(SynthContext* context);
};

Module* createBandReject24Filter(SynthContext* context);
