#pragma once

#include "engine/oscillators/TriOscMiddleSync.h"

// Hard-synced triangle of high quality. With sync on, the high quality sounds
// exactly as the middle quality: this class renders, resets and forgets with
// its base's code and adds nothing; it exists so the section can offer every
// waveform choice with sync on. Inputs: 0 own phase step, 1 master phase step.
class TriOscHighSync : public TriOscMiddleSync {
public:
    explicit TriOscHighSync(SynthContext* context);
};

class TriOscHighSyncHolder : public TwoInputAudioHolder {
public:
    explicit TriOscHighSyncHolder(SynthContext* context);
};

Module* createTriOscHighSync(SynthContext* context);
