#pragma once

#include "engine/oscillators/SawBatch.h"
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
    // A block of the corrected way is left to a saw batch.
    BatchRender prepareUpdate(std::uint32_t tick) override;
    void* batchJob() override;

protected:
    int harmonicCount = -1;  // harmonics below half the sample rate in the last block; -1 = none
    SawJob job = {};
};

class SawOscHighHolder : public OneInputAudioHolder {
public:
    explicit SawOscHighHolder(SynthContext* context);
};

Module* createSawOscHigh(SynthContext* context);
