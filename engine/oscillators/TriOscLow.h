#pragma once

#include "engine/oscillators/SinOscLow.h"

// Free-running triangle of low quality: -0.5 at the cycle start, +0.5 at half the
// cycle, computed directly from the phase (no band limiting).
// Input 0: phase step.
class TriOscLow : public SinOscLow {
public:
    explicit TriOscLow(SynthContext* context);

    void process() override;
};

class TriOscLowHolder : public OneInputAudioHolder {
public:
    explicit TriOscLowHolder(SynthContext* context);
};

Module* createTriOscLow(SynthContext* context);
