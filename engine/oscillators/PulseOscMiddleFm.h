#pragma once

#include "engine/oscillators/PulseOscLowFm.h"

// Phase-modulated pulse of middle quality: S(x) - S(x - width) at the
// modulated phase x, S with the carrier's phase step. Inputs: 0 modulator,
// 1 phase step, 2 pulse width, 3 FM depth.
class PulseOscMiddleFm : public PulseOscLowFm {
public:
    explicit PulseOscMiddleFm(SynthContext* context);

    void process() override;
};

class PulseOscMiddleFmHolder : public FourInputAudioHolder {
public:
    explicit PulseOscMiddleFmHolder(SynthContext* context);
};

Module* createPulseOscMiddleFm(SynthContext* context);
