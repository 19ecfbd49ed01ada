#pragma once

#include "engine/oscillators/SinOscMiddleSync.h"

// Hard-synced triangle of middle quality: the middle triangle T, a restart
// smoothed over two own phase steps.
// Inputs: 0 own phase step, 1 master phase step.
class TriOscMiddleSync : public SinOscMiddleSync {
public:
    explicit TriOscMiddleSync(SynthContext* context);

    void process() override;
};

class TriOscMiddleSyncHolder : public TwoInputAudioHolder {
public:
    explicit TriOscMiddleSyncHolder(SynthContext* context);
};

Module* createTriOscMiddleSync(SynthContext* context);
