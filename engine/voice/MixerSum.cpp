#include "engine/voice/MixerSum.h"

MixerSum::MixerSum(SynthContext* context)
    : EightInputAudioModule(context)
{
}

void MixerSum::resetState()
{
    for (float& level : previousLevel)
        level = 0.0f;
    previousMask = 0;
}

void MixerSum::update(std::uint32_t tick)
{
    if (tick == stamp())
        return;
    if (tick != stamp() + 1u)
        resetState();
    setStamp(tick);

    float level[sourceCount];
    std::uint32_t mask = 0;
    for (int k = 0; k < sourceCount; ++k) {
        input(sourceCount + k)->update(tick);
        level[k] = inputValue(sourceCount + k);
        if (level[k] > offLevel)
            mask |= 1u << k;
    }

    // A source that just turned off is summed once more while it ramps down.
    const std::uint32_t summed = mask | previousMask;
    const float* source[sourceCount] = {};
    float current[sourceCount];
    float delta[sourceCount];
    int used[sourceCount];
    int usedCount = 0;
    const int n = blockSize();
    for (int k = 0; k < sourceCount; ++k) {
        if (summed & (1u << k)) {
            input(k)->update(tick);
            source[k] = inputOutput(k);
            used[usedCount++] = k;
        }
        current[k] = previousLevel[k];
        delta[k] = (level[k] - previousLevel[k]) / static_cast<float>(n);
    }

    float* out = samples();
    if (usedCount == 0) {
        for (int i = 0; i < n; ++i)
            out[i] = 0.0f;
    } else {
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < usedCount; ++j)
                current[used[j]] += delta[used[j]];
            float sum = current[used[0]] * source[used[0]][i];
            for (int j = 1; j < usedCount; ++j)
                sum += current[used[j]] * source[used[j]][i];
            out[i] = sum;
        }
    }

    for (int k = 0; k < sourceCount; ++k)
        previousLevel[k] = level[k];
    previousMask = mask;
}

MixerSumHolder::MixerSumHolder(SynthContext* context)
    : EightInputAudioHolder(context, createMixerSum)
{
}

Module* createMixerSum(SynthContext* context) { return new MixerSum(context); }
