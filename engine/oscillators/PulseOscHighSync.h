#pragma once

#include "engine/oscillators/PulseOscMiddleSync.h"

// Hard-synced pulse of high quality. With sync on, the high quality sounds
// exactly as the middle quality: this class renders, resets and forgets with
// its base's code and adds nothing; it exists so the section can offer every
// waveform choice with sync on. Inputs: 0 own phase step, 1 master phase step, 2 pulse width.
class PulseOscHighSync : public PulseOscMiddleSync {
public:
    explicit PulseOscHighSync(SynthContext* context);
};

class PulseOscHighSyncHolder : public SyncPulseHolderBase {
public:
    explicit PulseOscHighSyncHolder(SynthContext* context);
};

Module* createPulseOscHighSync(SynthContext* context);
