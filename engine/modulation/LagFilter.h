#pragma once

#include "engine/framework/InputHolder.h"
#include "engine/framework/InputModule.h"
#include "engine/modulation/OnePoleLag.h"

// One-pole lag of input 0 with the coefficient on input 1. The coefficient is
// read, not pulled: it is always a LagCoefficient, which passes leave alone.
class LagFilter : public TwoInputModule {
public:
    explicit LagFilter(SynthContext* context);

    void update(std::uint32_t tick) override;
    void resetState() override;

private:
    OnePoleLag lag;
};

// Inputs: signal, coefficient.
class LagFilterHolder : public TwoInputHolder {
public:
    explicit LagFilterHolder(SynthContext* context);
};
