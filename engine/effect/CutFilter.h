#pragma once

#include "engine/framework/InputModule.h"

#include <cstdint>

// The wet path's tone control: a one-pole lowpass at the high cut followed by
// a one-pole highpass at the low cut (topology-preserving form), with the
// highpass input scaling folded into the lowpass input gain. New
// coefficients ramp in across one block. A filter that did not run in the
// previous block starts from zero state.
// Inputs: 0 its overdrive, 1 the coefficient node (CutFilterCoefficients).
class CutFilter : public CutFilterBase {
public:
    explicit CutFilter(SynthContext* context);

    using CutFilterBase::reset;
    // Clears the output block and the state (the effect calls this when the
    // wet path becomes audible again).
    void reset();

    void update(std::uint32_t tick) override;
    void sampleRateChanged() override;
    void resetState() override;
    void process() override;

    float stateLowpass() const { return s1; }
    float stateHighpass() const { return s2; }
    float coefficientA() const { return a; }
    float coefficientBH() const { return bH; }
    float coefficientBL() const { return bL; }

private:
    float a = 0.0f;
    float bH = 0.0f;
    float bL = 0.0f;
    float s1 = 0.0f;
    float s2 = 0.0f;
};
