#pragma once

#include "engine/framework/ScalarModule.h"
#include "engine/framework/SourceHolder.h"
#include "engine/modulation/OnePoleLag.h"

// A value that glides to its target with a one-pole lag of its own time
// (0.1 s unless set). The first update after construction, a reset or a
// skipped block starts at the target.
class SmoothedValue : public ScalarModule {
public:
    explicit SmoothedValue(SynthContext* context);

    void update(std::uint32_t tick) override;
    void resetState() override;
    void sampleRateChanged() override;
    void blockSizeChanged() override;

    void setTarget(float value) { target = value; }
    void setTime(float seconds);
    float time() const { return lagTime; }

private:
    void recompute();

    float target = 0.0f;
    float lagTime = 0.1f;
    float coefficient = 0.0f;
    float oneMinusCoefficient = 1.0f;
    OnePoleLag lag;
};

// Owns exactly one SmoothedValue; its setters act on it.
class SmoothedValueHolder : public SourceHolder {
public:
    explicit SmoothedValueHolder(SynthContext* context);

    void setTarget(float value);
    void setTime(float seconds);
    SmoothedValue* smoothed() const { return static_cast<SmoothedValue*>(module()); }
};
