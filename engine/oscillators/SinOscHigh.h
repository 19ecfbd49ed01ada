#pragma once

#include "engine/oscillators/SinOscLow.h"

// Free-running sine of high quality: one interpolated sine-table read per
// sample. Input 0: phase step. No forgettable state.
class SinOscHigh : public SinOscLow {
public:
    explicit SinOscHigh(SynthContext* context);

    void process() override;
};

class SinOscHighHolder : public OneInputAudioHolder {
public:
    explicit SinOscHighHolder(SynthContext* context);
};

Module* createSinOscHigh(SynthContext* context);
