#pragma once

#include "engine/oscillators/SinOscLowSync.h"

// Hard-synced sawtooth of low quality: 0.5 - phase; a restart jumps to +0.5.
// Inputs: 0 own phase step, 1 master phase step.
class SawOscLowSync : public SinOscLowSync {
public:
    explicit SawOscLowSync(SynthContext* context);

    void process() override;
};

class SawOscLowSyncHolder : public TwoInputAudioHolder {
public:
    explicit SawOscLowSyncHolder(SynthContext* context);
};

Module* createSawOscLowSync(SynthContext* context);
