/*
 * Swings a depth around its own value by a control: depth 0.5 with sens 1 gives 0, 0.5 or 1 for
 * control 0, 0.5 or 1.
 */
#include "engine/modulation/DepthModulator.h"

#include "engine/framework/ModuleCreator.h"

DepthModulator::DepthModulator(SynthContext* context) : ThreeInputModule(context) {}

void DepthModulator::process() {
    const float depth = input0Value();
    const float sens = input1Value();
    const float control = input2Value();
    signal.set(((control + control) * sens - sens) * depth + depth);
}

DepthModulatorHolder::DepthModulatorHolder(SynthContext* context)
    : ThreeInputHolder(context, createModule<DepthModulator>) {}
