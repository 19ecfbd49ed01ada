/*
 * Draws a block of random numbers and runs them through a one-pole lowpass whose coefficients
 * glide to the block's colour. update() pulls the colour before process() reads it, and returns
 * without drawing when the tick is not claimed. Coefficients are recalculated only when the
 * cut-off ratio changes.
 */
#include "engine/voice/NoiseGenerator.h"

#include "engine/framework/FastMath.h"
#include "engine/framework/RandomSource.h"

#include <bit>

NoiseGenerator::NoiseGenerator(SynthContext* context) : OneInputAudioModule(context) {
    resetState();
}

void NoiseGenerator::update(std::uint32_t tick) {
    if (!claimTickAfterGap(tick)) return;
    input(0)->pull(tick);
    process();
}

// The ratio depends on the sample rate, so the filter starts again and takes its new coefficients
// at once.
void NoiseGenerator::sampleRateChanged() { resetState(); }

void NoiseGenerator::resetState() {
    // The gain and feedback stay as they are; the negative mark makes process() replace them.
    colourCache = -1.0f;
    state = 0.0f;
}

void NoiseGenerator::process() {
    const int n = blockSize();
    const float ratio = input0Value() / sampleRate();
    // Written so that a NaN ratio also takes the cap.
    const float c = ratio < maxColourRatio ? ratio : maxColourRatio;

    float targetGain = gain;
    float targetFeedback = feedback;
    if (c != colourCache) {
        const float t = fastTan(0.5f * c);
        targetGain = t / (1.0f + t);
        targetFeedback = 1.0f - 2.0f * targetGain;
        if (colourCache < 0.0f) {
            // First block after a state reset: no ramp from stale values.
            gain = targetGain;
            feedback = targetFeedback;
        }
        colourCache = c;
    }

    // With an unchanged ratio the targets equal the stored values and both steps are zero.
    const float gainStep = (targetGain - gain) / static_cast<float>(n);
    const float feedbackStep = (targetFeedback - feedback) / static_cast<float>(n);
    float g = gain;
    float b = feedback;
    float s = state;
    std::uint32_t seed = randomReserve(static_cast<std::uint32_t>(n));
    float* out = samples();
    for (int i = 0; i < n; ++i) {
        seed = randomStep(seed);
        // The seed's low 23 bits as the mantissa of a value in [1, 2).
        const float r = std::bit_cast<float>((seed & 0x7FFFFFu) | 0x3F800000u);
        g += gainStep;
        // Low bits of 0 give r = 1 and x = -0.5g; 0x400000 gives r = 1.5 and x = 0.
        const float x = (r - 1.5f) * g;
        const float y = x + s;
        out[i] = y;
        b += feedbackStep;
        s = b * y + x;
    }
    gain = targetGain;
    feedback = targetFeedback;
    state = s;
}

NoiseGeneratorHolder::NoiseGeneratorHolder(SynthContext* context)
    : OneInputAudioHolder(context, createNoiseGenerator, countFollowsInputs, 1) {}

Module* createNoiseGenerator(SynthContext* context) { return new NoiseGenerator(context); }
