#pragma once

#include "engine/oscillators/SinOscLowFm.h"

// Phase-modulated triangle of high quality: the band-limited triangle of
// TriOscHigh read at the carrier phase plus FM depth x modulator sample,
// with the harmonic count, tables and crossfades of the unmodulated step.
// While the depth is at or below 0.001 in this and the previous block it
// renders exactly as TriOscHigh. Inputs: 0 modulator (audio), 1 phase
// step, 2 FM depth.
class TriOscHighFm : public SinOscLowFm {
public:
    explicit TriOscHighFm(SynthContext* context);

    void resetState() override;
    void process() override;

protected:
    int harmonicCount = -1;  // harmonics below half the sample rate in the last block; -1 = none
};

class TriOscHighFmHolder : public ThreeInputAudioHolder {
public:
    explicit TriOscHighFmHolder(SynthContext* context);
};

Module* createTriOscHighFm(SynthContext* context);
