#pragma once

#include "engine/oscillators/PulseOscLowSync.h"
#include "engine/oscillators/SyncRenders.h"

// Hard-synced pulse of middle quality: S(phase) - S(phase - width) with the
// restart smoothed over two own phase steps. Inputs: 0 own phase step,
// 1 master phase step, 2 pulse width.
class PulseOscMiddleSync : public PulseOscLowSync {
public:
    explicit PulseOscMiddleSync(SynthContext* context);

    void resetState() override;
    void process() override;

protected:
    SyncTransition transition;
};

class PulseOscMiddleSyncHolder : public SyncPulseHolderBase {
public:
    explicit PulseOscMiddleSyncHolder(SynthContext* context);
};

Module* createPulseOscMiddleSync(SynthContext* context);
