#pragma once

#include "engine/oscillators/PulseOscLowFm.h"

// Phase-modulated pulse of high quality: the band-limited pulse of
// PulseOscHigh read at the carrier phase plus FM depth x modulator sample
// (and the width behind it), with the harmonic count, tables and crossfades of
// the unmodulated step. While the depth is at or below 0.001 in this and the
// previous block it renders exactly as PulseOscHigh. Inputs: 0 modulator
// (audio), 1 phase step, 2 pulse width, 3 FM depth.
class PulseOscHighFm : public PulseOscLowFm {
public:
    explicit PulseOscHighFm(SynthContext* context);

    void resetState() override;
    void process() override;

protected:
    int harmonicCount = -1;  // harmonics below half the sample rate in the last block; -1 = none
};

class PulseOscHighFmHolder : public FourInputAudioHolder {
public:
    explicit PulseOscHighFmHolder(SynthContext* context);
};

Module* createPulseOscHighFm(SynthContext* context);
