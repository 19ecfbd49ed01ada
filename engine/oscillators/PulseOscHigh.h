#pragma once

#include "engine/oscillators/PulseOscLow.h"

// Free-running pulse of high quality: the difference of two band-limited
// saws, the second running the pulse width behind the first (wavetables at
// high notes, step residuals at both edges otherwise, crossfading over one
// block when the harmonic count changes). Inputs: 0 phase step, 1 pulse
// width (0..1), ramped linearly across each block.
class PulseOscHigh : public PulseOscLow {
public:
    explicit PulseOscHigh(SynthContext* context);

    void resetState() override;
    void process() override;

protected:
    int harmonicCount = -1;  // harmonics below half the sample rate in the last block; -1 = none
};

class PulseOscHighHolder : public TwoInputAudioHolder {
public:
    explicit PulseOscHighHolder(SynthContext* context);
};

Module* createPulseOscHigh(SynthContext* context);
