#pragma once

#include "engine/framework/ScalarModule.h"

// The sine that modulates the two delay times, once per block: output =
// amplitude x sin(2 pi phase) seconds, then the phase advances by
// speed / controlRate (at most half a cycle per block). Its phase runs on
// through reset passes.
class DelayModLfo : public ScalarModule {
public:
    explicit DelayModLfo(SynthContext* context);

    void process() override;

    void setSpeed(float hz) { speedHz = hz; }
    void setAmplitude(float seconds) { amplitudeSeconds = seconds; }
    float speed() const { return speedHz; }
    float amplitude() const { return amplitudeSeconds; }
    float phase() const { return phaseCycles; }

private:
    float speedHz = 1.0f;
    float amplitudeSeconds = 0.0f;
    float phaseCycles = 0.0f;
};
