#pragma once

#include "engine/oscillators/SinOscMiddleSync.h"

// Hard-synced sine of high quality. With sync on, the high quality sounds
// exactly as the middle quality: this class renders, resets and forgets with
// its base's code and adds nothing; it exists so the section can offer every
// waveform choice with sync on. Inputs: 0 own phase step, 1 master phase step.
class SinOscHighSync : public SinOscMiddleSync {
public:
    explicit SinOscHighSync(SynthContext* context);
};

class SinOscHighSyncHolder : public TwoInputAudioHolder {
public:
    explicit SinOscHighSyncHolder(SynthContext* context);
};

Module* createSinOscHighSync(SynthContext* context);
