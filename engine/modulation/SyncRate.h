#pragma once

#include "engine/framework/InputHolder.h"
#include "engine/framework/InputModule.h"

// The tempo-synced LFO rate: fastExp(input * exponent) * factor. The input is
// the speed route, the exponent the log span of the free-rate range, so a
// route scales a synced rate by the same factor per unit as a free one; the
// factor is the table rate at the current tempo. Input: speed route.
class SyncRate : public OneInputModule {
public:
    // The exponent is kept within +-maxExponent (a NaN counts as 0) and the
    // result at most the largest float, so any route and tempo give a finite,
    // non-negative rate.
    static constexpr float maxExponent = 88.0f;

    explicit SyncRate(SynthContext* context);

    void process() override;

    void setExponent(float k) { exponent = k; }
    void setFactor(float value) { factor = value; }

private:
    float exponent = 0.0f;
    float factor = 1.0f;
};

// Keeps the exponent and factor and writes them into every module it owns,
// again after every allocation.
class SyncRateHolder : public OneInputHolder {
public:
    explicit SyncRateHolder(SynthContext* context);

    void allocate() override;

    void setExponent(float k);
    void setFactor(float value);

private:
    void pushSettings();

    float exponent = 0.0f;
    float factor = 1.0f;
};
