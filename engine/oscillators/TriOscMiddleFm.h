#pragma once

#include "engine/oscillators/SinOscLowFm.h"

// Phase-modulated triangle of middle quality: T(x) with its constants from
// the carrier's phase step, not from the modulated rate.
// Inputs: 0 modulator, 1 phase step, 2 FM depth.
class TriOscMiddleFm : public SinOscLowFm {
public:
    explicit TriOscMiddleFm(SynthContext* context);

    void process() override;
};

class TriOscMiddleFmHolder : public ThreeInputAudioHolder {
public:
    explicit TriOscMiddleFmHolder(SynthContext* context);
};

Module* createTriOscMiddleFm(SynthContext* context);
