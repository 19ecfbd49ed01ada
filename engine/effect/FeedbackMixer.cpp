#include "engine/effect/FeedbackMixer.h"

FeedbackMixer::FeedbackMixer(SynthContext* context) : FeedbackMixerBase(context) {}

void FeedbackMixer::resetState() {
    previousFeedback = 0.0f;
    previousOn = false;
}

void FeedbackMixer::update(std::uint32_t tick) {
    // Marked before any pull: the pull that comes back round the feedback
    // cycle finds this mixer done and reads the cut filter's previous block.
    if (!claimTick(tick)) return;
    input0()->pull(tick);
    input2()->pull(tick);
    const float feedback = input2Value();
    const bool on = feedback > offLevel || feedback < -offLevel;

    const float* in = input0Output();
    float* out = samples();
    const int n = blockSize();
    if (previousOn || on) {
        input1()->pull(tick);
        const float* fed = input1Output();
        float g = previousFeedback;
        const float dg = (feedback - previousFeedback) / static_cast<float>(n);
        for (int i = 0; i < n; ++i) {
            g += dg;
            out[i] = g * fed[i] + in[i];
        }
    } else {
        for (int i = 0; i < n; ++i) out[i] = in[i];
    }
    previousFeedback = feedback;
    previousOn = on;
}
