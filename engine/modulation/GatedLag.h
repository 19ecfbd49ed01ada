#pragma once

#include "engine/framework/InputHolder.h"
#include "engine/framework/InputModule.h"
#include "engine/modulation/OnePoleLag.h"

// One-pole lag of input 0 that jumps to its input while the gate (input 1) is
// at or above 0.5; input 2 is the coefficient, read but not pulled.
class GatedLag : public ThreeInputModule {
public:
    explicit GatedLag(SynthContext* context);

    void update(std::uint32_t tick) override;
    void resetState() override;

private:
    OnePoleLag lag;
};

// Inputs: signal, gate, coefficient.
class GatedLagHolder : public ThreeInputHolder {
public:
    explicit GatedLagHolder(SynthContext* context);
};
