#pragma once

#include "engine/oscillators/SawOscMiddleSync.h"

// Hard-synced sawtooth of high quality. With sync on, the high quality sounds
// exactly as the middle quality: this class renders, resets and forgets with
// its base's code and adds nothing; it exists so the section can offer every
// waveform choice with sync on. Inputs: 0 own phase step, 1 master phase step.
class SawOscHighSync : public SawOscMiddleSync {
public:
    explicit SawOscHighSync(SynthContext* context);
};

class SawOscHighSyncHolder : public TwoInputAudioHolder {
public:
    explicit SawOscHighSyncHolder(SynthContext* context);
};

Module* createSawOscHighSync(SynthContext* context);
