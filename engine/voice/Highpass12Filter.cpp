/*
 * Runs the renderer inherited from Lowpass12Filter with highpass coefficient targets computed from
 * the step and resonance.
 */
#include "engine/voice/Highpass12Filter.h"

#include "engine/voice/FilterMath.h"

Highpass12Filter::Highpass12Filter(SynthContext* context) : Lowpass12Filter(context) {}

void Highpass12Filter::process() {
    render<false>(blockTargets(
        coefficients, input1Value(), input2Value(), input3Value(), [](float step, float resonance) {
            // A step of 0.25 gives t = tan(pi/8), about 0.414, and so a warp of about 2.414.
            return cornerCoefficients<false>(1.98f, resonance, highpassWarp(step));
        }));
}

Highpass12FilterHolder::Highpass12FilterHolder(SynthContext* context)
    : FilterHolder<4>(context, createHighpass12Filter) {}

Module* createHighpass12Filter(SynthContext* context) { return new Highpass12Filter(context); }
