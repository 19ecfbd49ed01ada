#pragma once

#include "engine/framework/AudioModule.h"

#include <cstdint>

class VoiceSumHolder;

// The single module of the voice sum: the mono sum of every voice's signal
// scaled by its gain. It has no input links; its holder knows the voices and
// does the summing.
class VoiceSum : public AudioModule {
public:
    explicit VoiceSum(SynthContext* context);

    // Clears the output and resets every voice's gain and signal modules.
    void reset(std::uint32_t tick) override;
    // Sums the voices into the output, once per tick.
    void update(std::uint32_t tick) override;

    void setHolder(VoiceSumHolder* owner) { holder = owner; }
    VoiceSumHolder* sumHolder() const { return holder; }

private:
    VoiceSumHolder* holder = nullptr;
};

Module* createVoiceSum(SynthContext* context);
