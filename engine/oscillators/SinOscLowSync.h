#pragma once

#include "engine/framework/InputHolder.h"
#include "engine/framework/InputModule.h"
#include "engine/oscillators/OscillatorModule.h"

// Hard-synced sine of low quality, 0.5 cos(2 pi phase) from the cosine view
// of the sine table, so a synced cycle starts at its maximum. It runs its own
// copy of the master's phase and restarts its phase at every wrap of it.
// Inputs: 0 own phase step, 1 master phase step. Also the base of the other
// single-shape sync oscillators.
class SinOscLowSync : public OscillatorModule<TwoInputAudioModule> {
public:
    explicit SinOscLowSync(SynthContext* context);

    void process() override;

protected:
    float phase;        // own phase, cycles
    float masterPhase;  // copy of the master's phase, cycles
};

class SinOscLowSyncHolder : public TwoInputAudioHolder {
public:
    explicit SinOscLowSyncHolder(SynthContext* context);
};

Module* createSinOscLowSync(SynthContext* context);
