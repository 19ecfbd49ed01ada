#pragma once

#include "engine/oscillators/SawBatch.h"
#include "engine/oscillators/SinOscLowFm.h"

// Phase-modulated sawtooth of high quality: the band-limited sawtooth of
// SawOscHigh read at the carrier phase plus FM depth x modulator sample,
// with the harmonic count, tables and crossfades of the unmodulated step.
// While the depth is at or below 0.001 in this and the previous block it
// renders exactly as SawOscHigh. Inputs: 0 modulator (audio), 1 phase
// step, 2 FM depth.
class SawOscHighFm : public SinOscLowFm {
public:
    explicit SawOscHighFm(SynthContext* context);

    void resetState() override;
    void process() override;
    // An unmodulated block of the corrected way is left to a saw batch.
    BatchRender prepareUpdate(std::uint32_t tick) override;
    void* batchJob() override;

protected:
    int harmonicCount = -1;  // harmonics below half the sample rate in the last block; -1 = none
    SawJob job = {};
};

class SawOscHighFmHolder : public ThreeInputAudioHolder {
public:
    explicit SawOscHighFmHolder(SynthContext* context);
};

Module* createSawOscHighFm(SynthContext* context);
