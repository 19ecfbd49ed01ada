/*
 * Supplies highpass coefficients to the inherited one-pole loop, which process runs with lowpass
 * set to false.
 */
#include "engine/voice/Highpass6Filter.h"

#include "engine/framework/FastMath.h"

namespace {

// g = 1 / (1 + t), b = 2g - 1; computed in double.
Lowpass6Filter::Coefficients highpassTargets(float step, float) {
    // A step of pi/2 gives t = 1, so g = 0.5 and b = 0; as the step nears 0, both approach 1 and
    // the signal passes almost whole.
    const double t = fastTan(0.5f * step);
    const double g = 1.0 / (1.0 + t);
    return {static_cast<float>(g), static_cast<float>(2.0 * g - 1.0)};
}

}  // namespace

Highpass6Filter::Highpass6Filter(SynthContext* context) : Lowpass6Filter(context) {}

void Highpass6Filter::process() {
    // There is no resonance input here: 0 fills that argument, highpassTargets ignores it, and
    // input 2 is the saturation level.
    render<false>(blockTargets(coefficients, input1Value(), 0.0f, input2Value(), highpassTargets));
}

Highpass6FilterHolder::Highpass6FilterHolder(SynthContext* context)
    : FilterHolder<3>(context, createHighpass6Filter) {}

Module* createHighpass6Filter(SynthContext* context) { return new Highpass6Filter(context); }
