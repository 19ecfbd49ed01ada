#pragma once

#include "engine/oscillators/SinOscLowFm.h"

// Phase-modulated triangle of low quality (the low triangle shape).
// Inputs: 0 modulator, 1 phase step, 2 FM depth.
class TriOscLowFm : public SinOscLowFm {
public:
    explicit TriOscLowFm(SynthContext* context);

    void process() override;
};

class TriOscLowFmHolder : public ThreeInputAudioHolder {
public:
    explicit TriOscLowFmHolder(SynthContext* context);
};

Module* createTriOscLowFm(SynthContext* context);
