/*
 * Adds two inputs and limits the sum to 0..1, so 0.7 and 0.6 give 1, while 0.2 and -0.5 give 0.
 */
#include "engine/modulation/ClampedSum.h"

#include "engine/framework/FastMath.h"
#include "engine/framework/ModuleCreator.h"

ClampedSum::ClampedSum(SynthContext* context) : TwoInputModule(context) {}

void ClampedSum::process() { signal.set(clampZeroToLimit(1.0f, input0Value() + input1Value())); }

ClampedSumHolder::ClampedSumHolder(SynthContext* context)
    : TwoInputHolder(context, createModule<ClampedSum>) {}
