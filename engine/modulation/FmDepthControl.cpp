/*
 * Sums two source-times-amount products, the route and the parameter, then scales and clamps them,
 * once per tick. A source of 0.5 with amount 1 and a parameter of 0.25 gives 8 * 0.75 = 6.
 */
#include "engine/modulation/FmDepthControl.h"

#include "engine/framework/FastMath.h"

FmDepthControl::FmDepthControl(SynthContext* context) : SixInputModule(context) {}

void FmDepthControl::update(std::uint32_t tick) {
    if (!claimTick(tick)) return;
    updateInputs(tick);
    const float sum =
        ((input0Value() * input2Value() + input1Value() * input3Value()) + input4Value()) +
        input5Value();
    // Negative and NaN depths give 0; an infinite one stops at maxDepth.
    signal.set(clampZeroToLimit(maxDepth, depthPerUnit * sum));
}

Module* createFmDepthControl(SynthContext* context) { return new FmDepthControl(context); }

FmDepthControlHolder::FmDepthControlHolder(SynthContext* context)
    : SixInputHolder(context, createFmDepthControl) {}
