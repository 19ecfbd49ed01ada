#pragma once

#include "engine/framework/InputModule.h"

// A delay time in seconds: the base time (offset) plus the modulation LFO
// on input 0.
class DelayTimeSum : public OneInputModule {
public:
    explicit DelayTimeSum(SynthContext* context);

    void process() override;

    void setOffset(float seconds) { offsetSeconds = seconds; }
    float offset() const { return offsetSeconds; }

protected:
    float offsetSeconds = 0.0f;
};
