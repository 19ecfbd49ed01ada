#pragma once

#include "engine/oscillators/SinOscLow.h"

// Free-running sawtooth of middle quality: the jump is replaced by two
// quadratic pieces over two phase steps.
// Input 0: phase step.
class SawOscMiddle : public SinOscLow {
public:
    explicit SawOscMiddle(SynthContext* context);

    void process() override;
};

class SawOscMiddleHolder : public OneInputAudioHolder {
public:
    explicit SawOscMiddleHolder(SynthContext* context);
};

Module* createSawOscMiddle(SynthContext* context);
