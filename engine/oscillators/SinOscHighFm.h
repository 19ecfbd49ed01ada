#pragma once

#include "engine/oscillators/SinOscLowFm.h"

// Phase-modulated sine of high quality: the interpolated sine table read at
// the carrier phase plus FM depth x modulator sample. While the depth is at or
// below 0.001 in this and the previous block it renders exactly as
// SinOscHigh. Inputs: 0 modulator (audio), 1 phase step, 2 FM depth.
class SinOscHighFm : public SinOscLowFm {
public:
    explicit SinOscHighFm(SynthContext* context);

    void process() override;
};

class SinOscHighFmHolder : public ThreeInputAudioHolder {
public:
    explicit SinOscHighFmHolder(SynthContext* context);
};

Module* createSinOscHighFm(SynthContext* context);
