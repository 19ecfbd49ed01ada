#pragma once

#include "engine/oscillators/SinOscLowSync.h"

// Hard-synced triangle of low quality: the low triangle negated, so a synced
// cycle starts at +0.5.
// Inputs: 0 own phase step, 1 master phase step.
class TriOscLowSync : public SinOscLowSync {
public:
    explicit TriOscLowSync(SynthContext* context);

    void process() override;
};

class TriOscLowSyncHolder : public TwoInputAudioHolder {
public:
    explicit TriOscLowSyncHolder(SynthContext* context);
};

Module* createTriOscLowSync(SynthContext* context);
