#pragma once

#include "engine/oscillators/SinOscLow.h"

// Free-running triangle of high quality, peak +0.5 at phase 0 and trough
// -0.5 at 0.5: band-limited by a wavetable of the odd harmonics up to 15 at
// high notes and by ramp residuals at the corners otherwise, crossfading over
// one block when the harmonic count changes. Input 0: phase step.
class TriOscHigh : public SinOscLow {
public:
    explicit TriOscHigh(SynthContext* context);

    void resetState() override;
    void process() override;

protected:
    int harmonicCount = -1;  // harmonics below half the sample rate in the last block; -1 = none
};

class TriOscHighHolder : public OneInputAudioHolder {
public:
    explicit TriOscHighHolder(SynthContext* context);
};

Module* createTriOscHigh(SynthContext* context);
