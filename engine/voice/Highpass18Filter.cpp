/*
 * Turns the inherited 18 dB lowpass into a highpass: process computes the block's targets from the
 * inverse warp, then hands them to the shared render loop with lowpass set to false.
 */
#include "engine/voice/Highpass18Filter.h"

#include "engine/voice/FilterMath.h"

Highpass18Filter::Highpass18Filter(SynthContext* context) : Lowpass18Filter(context) {}

void Highpass18Filter::process() {
    render<false>(blockTargets(
        coefficients, input1Value(), input2Value(), input3Value(), [](float step, float resonance) {
            // At resonance 1 the product is 1.98; the two-pole section loses its damping at 2.
            return cornerCoefficients<false>(1.98f, resonance, highpassWarp(step));
        }));
}

Highpass18FilterHolder::Highpass18FilterHolder(SynthContext* context)
    : FilterHolder<4>(context, createHighpass18Filter) {}

Module* createHighpass18Filter(SynthContext* context) { return new Highpass18Filter(context); }
