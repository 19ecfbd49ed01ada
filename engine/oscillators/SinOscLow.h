#pragma once

#include "engine/framework/InputHolder.h"
#include "engine/framework/InputModule.h"
#include "engine/oscillators/OscillatorModule.h"

// Free-running sine of low quality: two interpolated table reads per block
// and a two-term recurrence. Input 0: phase step (cycles per sample). Also
// the base of the other single-phase free-running oscillators.
class SinOscLow : public OscillatorModule<OneInputAudioModule> {
public:
    explicit SinOscLow(SynthContext* context);

    void process() override;

protected:
    float phase;  // cycles, 0 <= phase < 1; random at construction
};

class SinOscLowHolder : public OneInputAudioHolder {
public:
    explicit SinOscLowHolder(SynthContext* context);
};

Module* createSinOscLow(SynthContext* context);
