/*
 * Mixes a dry and a wet signal into one soft-limited block. update turns volume and wet level into
 * two target gains, pulls just the audio inputs that this block or the last one needs, and ramps
 * from the stored gains to the targets. The gains and mask kept at the end are the starting point
 * of the next block.
 */
#include "engine/effect/EffectOutputMixer.h"

#include "engine/framework/FastMath.h"

namespace {

constexpr float kKnee = 3.6f;
constexpr float kLimit = 4.0f;
constexpr float kPole = 2.0f * kKnee - kLimit;                // 3.2
constexpr float kBend = (kLimit - kKnee) * (kLimit - kKnee);  // 0.16

constexpr std::uint32_t kDry = 1u;
constexpr std::uint32_t kWet = 2u;

}  // namespace

float softLimit(float x) {
    // At the knee this gives 4 - 0.16 / 0.4 = 3.6, meeting the linear part; an input of 5 gives
    // about 3.91.
    if (x > kKnee) return kLimit - kBend / (x - kPole);
    if (x < -kKnee) return -kLimit - kBend / (x + kPole);
    return x;
}

EffectOutputMixer::EffectOutputMixer(SynthContext* context) : EffectOutputMixerBase(context) {}

void EffectOutputMixer::resetState() {
    previousDry = 0.0f;
    previousWet = 0.0f;
    previousMask = 0;
}

void EffectOutputMixer::update(std::uint32_t tick) {
    if (!claimTick(tick)) return;
    input2()->pull(tick);
    input3()->pull(tick);
    const float volumeValue = input2Value();
    const float volume = volumeValue > 0.0f ? volumeValue : 0.0f;
    const float wet = clampZeroToLimit(1.0f, input3Value()) * volume;
    // The two gains add up to the volume: volume 0.8 and level 0.25 give wet 0.2 and dry 0.6.
    const float dry = volume - wet;

    std::uint32_t mask = 0;
    if (dry > offLevel) mask |= kDry;
    if (wet > offLevel) mask |= kWet;
    // A path just switched off is still pulled for one more block, so its gain can ramp down
    // instead of cutting off.
    const std::uint32_t m = mask | previousMask;
    if (m & kDry) input0()->pull(tick);
    if (m & kWet) input1()->pull(tick);

    const int n = blockSize();
    const float steps = static_cast<float>(n);
    float gd = previousDry;
    float gw = previousWet;
    const float dgd = (dry - previousDry) / steps;
    const float dgw = (wet - previousWet) / steps;
    const float* drySignal = input0Output();
    const float* wetSignal = input1Output();
    float* out = samples();

    switch (m) {
        case 0:
            for (int i = 0; i < n; ++i) out[i] = 0.0f;
            break;
        case kDry:
            for (int i = 0; i < n; ++i) {
                // Stepping before use makes the last sample of the block land on the target gain,
                // up to rounding.
                gd += dgd;
                out[i] = softLimit(gd * drySignal[i]);
            }
            break;
        case kWet:
            for (int i = 0; i < n; ++i) {
                gw += dgw;
                out[i] = softLimit(gw * wetSignal[i]);
            }
            break;
        default:
            for (int i = 0; i < n; ++i) {
                gd += dgd;
                gw += dgw;
                out[i] = softLimit(gw * wetSignal[i] + gd * drySignal[i]);
            }
            break;
    }

    previousDry = dry;
    previousWet = wet;
    // Stores mask, not m; otherwise a path once on would never be dropped.
    previousMask = mask;
}
