#pragma once

#include "engine/framework/InputModule.h"

#include <cstdint>

// Linear within +-3.6, then a soft limit that tends to +-4.0 (continuous with
// slope 1 at the knee).
float softLimit(float x);

// One output channel: dry (the input stage) and wet (a cut filter) mixed by
// volume and wet level, through the soft limit. The gains ramp across the
// block; a path whose gain is off (at or below offLevel) in this and the
// previous block is not pulled, so with both off nothing behind the mixer is
// computed.
// Inputs: 0 dry, 1 wet, 2 volume, 3 wet level (0..1).
class EffectOutputMixer : public EffectOutputMixerBase {
public:
    static constexpr float offLevel = 1e-5f;

    explicit EffectOutputMixer(SynthContext* context);

    void update(std::uint32_t tick) override;
    void resetState() override;

    float previousDryGain() const { return previousDry; }
    float previousWetGain() const { return previousWet; }

private:
    float previousDry = 0.0f;
    float previousWet = 0.0f;
    std::uint32_t previousMask = 0;
};
