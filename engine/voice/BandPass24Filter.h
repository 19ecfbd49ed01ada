#pragma once

#include "engine/voice/BandPass12Filter.h"

// "Band Pass 24(12+12)dB/Oct": two equal band-pass sections in cascade, the
// input gain of both and the resonance gain applied once in front; the
// centre gain is 1 / (1.06 - resonance).
class BandPass24Filter : public BandPass12Filter {
public:
    explicit BandPass24Filter(SynthContext* context);

    void resetState() override;
    void process() override;

private:
    float state3 = 0.0f;
    float state4 = 0.0f;
};

class BandPass24FilterHolder : public FilterHolder<4> {
public:
    explicit BandPass24FilterHolder(SynthContext* context);
};

Module* createBandPass24Filter(SynthContext* context);
