#pragma once

#include "engine/modulation/OffsetModule.h"

// The other channel's delay time: the base time (offset) minus the
// modulation LFO on input 0, so the two channels are modulated in opposite
// phase. The first channel's time is a plain OffsetModule (base plus LFO).
class DelayTimeDifference : public OffsetModule {
public:
    explicit DelayTimeDifference(SynthContext* context);

    void process() override;
};
