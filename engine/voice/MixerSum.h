#pragma once

#include "engine/framework/InputHolder.h"
#include "engine/framework/InputModule.h"

#include <cstdint>

// The voice's mix: four audio sources (0 oscillator 1, 1 oscillator 2,
// 2 ring modulator, 3 noise), each scaled by its level (inputs 4 to 7).
// Levels ramp linearly across the block from the previous block's values. A
// source whose level is off (at or below offLevel) in this block and the
// previous one is neither pulled nor summed, so whatever only the mixer
// reads computes nothing while it is silent.
class MixerSum : public EightInputAudioModule {
public:
    static constexpr int sourceCount = 4;
    static constexpr float offLevel = 1e-5f;

    explicit MixerSum(SynthContext* context);

    // A mix that missed the previous block ramps its levels up from 0.
    void update(std::uint32_t tick) override;
    void resetState() override;

private:
    float previousLevel[sourceCount] = {};
    std::uint32_t previousMask = 0;
};

class MixerSumHolder : public EightInputAudioHolder {
public:
    explicit MixerSumHolder(SynthContext* context);
};

Module* createMixerSum(SynthContext* context);
