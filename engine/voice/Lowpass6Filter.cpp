/*
 * Filters one block at a time with a single state variable. process() turns the step input into
 * target coefficients, and render() ramps from the previous block's values to them while clipping
 * each sample. The end values and the state are stored for the next block, so blocks join without
 * a jump.
 */
#include "engine/voice/Lowpass6Filter.h"

#include "engine/framework/FastMath.h"
#include "engine/voice/SoftClipper.h"

namespace {

// g = t / (1 + t), b = 1 - 2g, with t = tan(pi * step / 2); computed in double.
Lowpass6Filter::Coefficients lowpassTargets(float step, float) {
    // Halfway example: step 0.5 gives t = tan(pi / 4) = 1, so g = 0.5 and b = 0.
    const double t = fastTan(0.5f * step);
    const double g = t / (1.0 + t);
    return {static_cast<float>(g), static_cast<float>(1.0 - 2.0 * g)};
}

}  // namespace

Lowpass6Filter::Lowpass6Filter(SynthContext* context) : ThreeInputFilterModule(context) {
    Lowpass6Filter::resetState();
}

void Lowpass6Filter::resetState() {
    forgetControls();
    state = 0.0f;
}

void Lowpass6Filter::process() {
    render<true>(blockTargets(coefficients, input1Value(), 0.0f, input2Value(), lowpassTargets));
}

template <bool lowpass>
void Lowpass6Filter::render(const Coefficients& target) {
    const float levelTarget = input2Value();
    const float* in = input0Output();
    float* out = samples();
    const int n = blockSize();
    const float dg = rampStep(coefficients.g, target.g);
    const float db = rampStep(coefficients.b, target.b);
    const float dL = rampStep(levelStart, levelTarget);
    const float fraction = knee;
    float g = coefficients.g;
    float b = coefficients.b;
    float level = levelStart;
    float s = state;
    for (int i = 0; i < n; ++i) {
        // The coefficients advance before use, so the last sample runs on the target; the level
        // advances after use, so the first sample runs on levelStart.
        g += dg;
        b += db;
        const float gx = g * in[i];
        const float v = gx + s;
        const float y = softClip(v, level, fraction);
        out[i] = y;
        if constexpr (lowpass)
            s = b * y + gx;
        else
            s = b * v - gx;
        level += dL;
    }
    // Storing the targets rather than the summed g and b keeps rounding from building up over
    // blocks.
    coefficients = target;
    levelStart = levelTarget;
    state = s;
}

// The template's body is visible only here, so both variants are instantiated for callers
// elsewhere.
template void Lowpass6Filter::render<true>(const Coefficients&);
template void Lowpass6Filter::render<false>(const Coefficients&);

Lowpass6FilterHolder::Lowpass6FilterHolder(SynthContext* context)
    : FilterHolder<3>(context, createLowpass6Filter) {}

Module* createLowpass6Filter(SynthContext* context) { return new Lowpass6Filter(context); }
