#pragma once

#include "engine/framework/InputHolder.h"
#include "engine/framework/InputModule.h"
#include "engine/oscillators/OscillatorModule.h"

// Hard-synced pulse of low quality: the low pulse, its own phase restarted
// at every wrap of its copy of the master's phase. Inputs: 0 own phase step,
// 1 master phase step, 2 pulse width (ramped across each block).
class PulseOscLowSync : public OscillatorModule<SyncPulseModuleBase> {
public:
    explicit PulseOscLowSync(SynthContext* context);

    void resetState() override;
    void process() override;

protected:
    // Start and per-sample step of this block's width ramp; ends the ramp
    // (the next block starts from this block's width).
    void beginWidthRamp(float& start, float& step);

    float masterPhase;            // copy of the master's phase, cycles
    float phase;                  // own phase, cycles
    float previousWidth = -1.0f;  // width at the end of the last block; -1 = none
};

class PulseOscLowSyncHolder : public SyncPulseHolderBase {
public:
    explicit PulseOscLowSyncHolder(SynthContext* context);
};

Module* createPulseOscLowSync(SynthContext* context);
