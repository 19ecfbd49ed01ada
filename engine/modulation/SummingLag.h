#pragma once

#include "engine/framework/InputHolder.h"
#include "engine/framework/InputModule.h"
#include "engine/modulation/OnePoleLag.h"

// One-pole lag of input 0 + input 1; input 2 is the coefficient, read but
// not pulled.
class SummingLag : public ThreeInputModule {
public:
    explicit SummingLag(SynthContext* context);

    void update(std::uint32_t tick) override;
    void resetState() override;

private:
    OnePoleLag lag;
};

// Inputs: signal A, signal B, coefficient.
class SummingLagHolder : public ThreeInputHolder {
public:
    explicit SummingLagHolder(SynthContext* context);
};
