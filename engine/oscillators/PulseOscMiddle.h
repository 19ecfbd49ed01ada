#pragma once

#include "engine/oscillators/PulseOscLow.h"

// Free-running pulse of middle quality: the difference of two middle-quality
// saws, S(phase) - S(phase - width), so each edge is smoothed over two phase
// steps. Inputs: 0 phase step, 1 pulse width.
class PulseOscMiddle : public PulseOscLow {
public:
    explicit PulseOscMiddle(SynthContext* context);

    void process() override;
};

class PulseOscMiddleHolder : public TwoInputAudioHolder {
public:
    explicit PulseOscMiddleHolder(SynthContext* context);
};

Module* createPulseOscMiddle(SynthContext* context);
