#pragma once

#include "engine/framework/InputHolder.h"
#include "engine/framework/InputModule.h"

// depth * (1 + sens * (2 * control - 1)): a modulation depth scaled by a
// control (usually the velocity) with a sensitivity. Inputs: depth, sens,
// control.
class DepthModulator : public ThreeInputModule {
public:
    explicit DepthModulator(SynthContext* context);

    void process() override;
};

class DepthModulatorHolder : public ThreeInputHolder {
public:
    explicit DepthModulatorHolder(SynthContext* context);
};
