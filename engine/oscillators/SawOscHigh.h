#pragma once

#include "engine/oscillators/SinOscLow.h"

// Free-running sawtooth of high quality: the falling saw 0.5 - phase, band-limited
// by an 8-or-fewer-harmonic wavetable at high notes and by step residuals
// around the wrap otherwise, crossfading over one block when the harmonic
// count changes. Input 0: phase step.
class SawOscHigh : public SinOscLow {
public:
    explicit SawOscHigh(SynthContext* context);

    void resetState() override;
    void process() override;

protected:
    int harmonicCount = -1;  // harmonics below half the sample rate in the last block; -1 = none
};

class SawOscHighHolder : public OneInputAudioHolder {
public:
    explicit SawOscHighHolder(SynthContext* context);
};

Module* createSawOscHigh(SynthContext* context);
