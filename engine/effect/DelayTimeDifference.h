#pragma once

#include "engine/effect/DelayTimeSum.h"

// The other channel's delay time: the base time minus the modulation LFO,
// so the two channels are modulated in opposite phase.
class DelayTimeDifference : public DelayTimeSum {
public:
    explicit DelayTimeDifference(SynthContext* context);

    void process() override;
};
