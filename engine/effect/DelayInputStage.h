#pragma once

#include "engine/framework/InputModule.h"

// The delay effect's input: the voice sum plus a constant 1e-5, which keeps
// the recirculating wet path clear of denormal numbers.
class DelayInputStage : public DelayInputStageBase {
public:
    static constexpr float offset = 1e-5f;

    explicit DelayInputStage(SynthContext* context);

    void process() override;
};
