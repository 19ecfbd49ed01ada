#pragma once

#include "engine/oscillators/SinOscLowFm.h"

// Phase-modulated sine of middle quality: the modulated path reads the sine
// table like the low quality; only the plain path differs (double precision).
// Inputs: 0 modulator, 1 phase step, 2 FM depth.
class SinOscMiddleFm : public SinOscLowFm {
public:
    explicit SinOscMiddleFm(SynthContext* context);

    void process() override;
};

class SinOscMiddleFmHolder : public ThreeInputAudioHolder {
public:
    explicit SinOscMiddleFmHolder(SynthContext* context);
};

Module* createSinOscMiddleFm(SynthContext* context);
