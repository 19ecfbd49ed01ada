#pragma once

#include "engine/oscillators/SinOscMiddleSync.h"

// Hard-synced sawtooth of middle quality: the middle saw S, a restart
// smoothed over two own phase steps instead of jumping.
// Inputs: 0 own phase step, 1 master phase step.
class SawOscMiddleSync : public SinOscMiddleSync {
public:
    explicit SawOscMiddleSync(SynthContext* context);

    void process() override;
};

class SawOscMiddleSyncHolder : public TwoInputAudioHolder {
public:
    explicit SawOscMiddleSyncHolder(SynthContext* context);
};

Module* createSawOscMiddleSync(SynthContext* context);
