#pragma once

#include "engine/framework/InputModule.h"

#include <cstdint>

// The write signal of one delay line: the input plus the feedback amount
// times a cut filter's output (its own channel's, or the other channel's with
// the crossed connection). The amount ramps across the block; while it is
// off (within +-offLevel) in this and the previous block the cut filter is
// not pulled and the input passes unchanged.
// Inputs: 0 the input stage, 1 a cut filter, 2 the feedback amount.
class FeedbackMixer : public FeedbackMixerBase {
public:
    static constexpr float offLevel = 1e-5f;

    explicit FeedbackMixer(SynthContext* context);

    void update(std::uint32_t tick) override;
    void resetState() override;

private:
    float previousFeedback = 0.0f;
    bool previousOn = false;
};
