#pragma once

#include <cstdint>

#include "engine/oscillators/PulseOscLowSync.h"

// Hard-synced pulse of middle quality: S(phase) - S(phase - width) with the
// restart smoothed over two own phase steps. Inputs: 0 own phase step,
// 1 master phase step, 2 pulse width.
class PulseOscMiddleSync : public PulseOscLowSync {
public:
    explicit PulseOscMiddleSync(SynthContext* context);

    void resetState() override;
    void process() override;

protected:
    float syncValue = 0.0f;         // shape value at the last sync instant
    float syncSlope = 0.0f;         // shape slope per sample there
    std::uint8_t naturalCycle = 1;  // set: no transition is playing
};

class PulseOscMiddleSyncHolder : public SyncPulseHolderBase {
public:
    explicit PulseOscMiddleSyncHolder(SynthContext* context);
};

Module* createPulseOscMiddleSync(SynthContext* context);
