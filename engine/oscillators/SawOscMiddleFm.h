#pragma once

#include "engine/oscillators/SinOscLowFm.h"

// Phase-modulated sawtooth of middle quality: S(x) with its constants from the
// carrier's phase step, not from the modulated rate.
// Inputs: 0 modulator, 1 phase step, 2 FM depth.
class SawOscMiddleFm : public SinOscLowFm {
public:
    explicit SawOscMiddleFm(SynthContext* context);

    void process() override;
};

class SawOscMiddleFmHolder : public ThreeInputAudioHolder {
public:
    explicit SawOscMiddleFmHolder(SynthContext* context);
};

Module* createSawOscMiddleFm(SynthContext* context);
