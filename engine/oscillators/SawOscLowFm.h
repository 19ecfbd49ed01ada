#pragma once

#include "engine/oscillators/SinOscLowFm.h"

// Phase-modulated sawtooth of low quality: 0.5 - x at the modulated phase x.
// Inputs: 0 modulator, 1 phase step, 2 FM depth.
class SawOscLowFm : public SinOscLowFm {
public:
    explicit SawOscLowFm(SynthContext* context);

    void process() override;
};

class SawOscLowFmHolder : public ThreeInputAudioHolder {
public:
    explicit SawOscLowFmHolder(SynthContext* context);
};

Module* createSawOscLowFm(SynthContext* context);
