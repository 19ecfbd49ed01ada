#pragma once

#include "engine/framework/InputHolder.h"
#include "engine/framework/InputModule.h"

// clamp(value + offset, 0, 1); a NaN sum gives 0. Inputs: value, offset.
class ClampedSum : public TwoInputModule {
public:
    explicit ClampedSum(SynthContext* context);

    void process() override;
};

class ClampedSumHolder : public TwoInputHolder {
public:
    explicit ClampedSumHolder(SynthContext* context);
};
