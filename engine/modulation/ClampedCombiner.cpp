/*
 * Adds two depth-scaled modulations and an extra input, at half weight, to a base and limits the
 * result to 0..1.
 */
#include "engine/modulation/ClampedCombiner.h"

#include "engine/framework/FastMath.h"
#include "engine/framework/ModuleCreator.h"

ClampedCombiner::ClampedCombiner(SynthContext* context) : SixInputModule(context) {}

void ClampedCombiner::process() {
    // Modulations 0.5 and 0.5 with depths 1 and 0.4, extra 0.1 and base 0.3 give 0.5 * 0.8 + 0.3 =
    // 0.7.
    const float modA = input2Value() * input0Value();
    const float mods = input1Value() * input3Value() + modA;
    const float half = (mods + input4Value()) * 0.5f;
    signal.set(clampZeroToLimit(1.0f, half + input5Value()));
}

ClampedCombinerHolder::ClampedCombinerHolder(SynthContext* context)
    : SixInputHolder(context, createModule<ClampedCombiner>) {}
