#pragma once

#include "engine/oscillators/SinOscLow.h"

// Free-running sine of middle quality: the sine recurrence in double precision,
// started from the library sine every block.
// Input 0: phase step.
class SinOscMiddle : public SinOscLow {
public:
    explicit SinOscMiddle(SynthContext* context);

    void process() override;
};

class SinOscMiddleHolder : public OneInputAudioHolder {
public:
    explicit SinOscMiddleHolder(SynthContext* context);
};

Module* createSinOscMiddle(SynthContext* context);
