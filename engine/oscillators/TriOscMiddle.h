#pragma once

#include "engine/oscillators/SinOscLow.h"

// Free-running triangle of middle quality: corners rounded by parabolas one
// phase step wide; the cycle starts at the rounded maximum.
// Input 0: phase step.
class TriOscMiddle : public SinOscLow {
public:
    explicit TriOscMiddle(SynthContext* context);

    void process() override;
};

class TriOscMiddleHolder : public OneInputAudioHolder {
public:
    explicit TriOscMiddleHolder(SynthContext* context);
};

Module* createTriOscMiddle(SynthContext* context);
