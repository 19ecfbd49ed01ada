#pragma once

#include "engine/oscillators/SinOscLow.h"

// Free-running sawtooth of low quality: 0.5 - phase, falling from +0.5 to -0.5
// and jumping back at the wrap (no band limiting).
// Input 0: phase step.
class SawOscLow : public SinOscLow {
public:
    explicit SawOscLow(SynthContext* context);

    void process() override;
};

class SawOscLowHolder : public OneInputAudioHolder {
public:
    explicit SawOscLowHolder(SynthContext* context);
};

Module* createSawOscLow(SynthContext* context);
