#pragma once

#include "engine/framework/ScalarModule.h"
#include "engine/framework/SourceHolder.h"

// The coefficient of a one-pole lag that covers all but about a thousandth of
// a step in `time` seconds: c = 10^(-3 / (controlRate * time + 1)). Negative
// and NaN times count as 0 (c = 0.001).
float lagCoefficientFor(float time, float controlRate);

// A lag coefficient, computed when its time or the rates change. Passes leave
// it alone, so the coefficient survives every reset.
class LagCoefficient : public ScalarModule {
public:
    explicit LagCoefficient(SynthContext* context);

    void reset(std::uint32_t tick) override;
    void update(std::uint32_t tick) override;
    void sampleRateChanged() override;
    void blockSizeChanged() override;

    void setTime(float seconds);
    float time() const { return lagTime; }

private:
    void recompute();

    float lagTime = 0.1f;
};

// Owns exactly one LagCoefficient, shared by every lag that reads it.
class LagCoefficientHolder : public SourceHolder {
public:
    explicit LagCoefficientHolder(SynthContext* context);

    void setTime(float seconds);
    LagCoefficient* coefficient() const { return static_cast<LagCoefficient*>(module()); }
};
