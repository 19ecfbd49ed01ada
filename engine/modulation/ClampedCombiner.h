#pragma once

#include "engine/framework/InputHolder.h"
#include "engine/framework/InputModule.h"

// clamp(base + 0.5 * (extra + modA * depthA + modB * depthB), 0, 1).
// Inputs: mod A, mod B, depth A, depth B, extra, base. A NaN result gives 0.
class ClampedCombiner : public SixInputModule {
public:
    explicit ClampedCombiner(SynthContext* context);

    void process() override;
};

class ClampedCombinerHolder : public SixInputHolder {
public:
    explicit ClampedCombinerHolder(SynthContext* context);
};
