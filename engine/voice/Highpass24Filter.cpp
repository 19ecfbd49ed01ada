/*
 * Runs the 24 dB lowpass machinery with the highpass mapping, either alone through process or
 * batched through prepareUpdate; both take their targets from the same helper, so the two paths
 * agree.
 */
#include "engine/voice/Highpass24Filter.h"

#include "engine/voice/FilterMath.h"

Highpass24Filter::Highpass24Filter(SynthContext* context) : Lowpass24Filter(context) {}

Lowpass24Filter::Coefficients Highpass24Filter::highpassTargets() {
    return blockTargets(coefficients, input1Value(), input2Value(), input3Value(),
                        [](float step, float resonance) {
                            return cornerCoefficients<false>(3.96f, resonance, highpassWarp(step));
                        });
}

void Highpass24Filter::process() { render<false>(highpassTargets()); }

// Replaces the inherited version, which would take lowpass targets and the lowpass loop. An
// unclaimed tick returns nullptr and leaves the pending target as it was.
Module::BatchRender Highpass24Filter::prepareUpdate(std::uint32_t tick) {
    if (!claimTickAfterGap(tick)) return nullptr;
    updateInputs(tick);
    // Must follow updateInputs, because the targets are read from the input values.
    pendingTarget = highpassTargets();
    pendingRender = &renderBatch<false>;
    return pendingRender;
}

Highpass24FilterHolder::Highpass24FilterHolder(SynthContext* context)
    : FilterHolder<4>(context, createHighpass24Filter) {}

Module* createHighpass24Filter(SynthContext* context) { return new Highpass24Filter(context); }
