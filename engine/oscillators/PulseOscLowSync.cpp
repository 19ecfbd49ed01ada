/*
 * Renders a pulse whose phase restarts with a privately kept master phase, after setting up the
 * block's width ramp.
 */
#include "engine/oscillators/PulseOscLowSync.h"

#include "engine/framework/RandomSource.h"
#include "engine/oscillators/SyncRenders.h"

PulseOscLowSync::PulseOscLowSync(SynthContext* context) : OscillatorModule(context) {
    // Draw order: the master's phase first, then the own phase.
    masterPhase = randomUnit();
    phase = randomUnit();
}

void PulseOscLowSync::resetState() { previousWidth = -1.0f; }

// Call once per block: it already records the new width as the previous one, so a second call
// would return a flat ramp at the target.
void PulseOscLowSync::beginWidthRamp(float& start, float& step) {
    const float width = input2Value();
    start = rampStart(previousWidth, width);
    step = (width - start) / static_cast<float>(blockSize());
    previousWidth = width;
}

void PulseOscLowSync::process() {
    LowSyncPulse shape{};
    // Fills the shape's width fields before the render receives it.
    beginWidthRamp(shape.width, shape.widthStep);
    // The own phase comes before the master's here, as do their steps in inputs 0 and 1.
    renderLowSync(samples(), blockSize(), {phase, masterPhase}, input0Value(), input1Value(),
                  shape);
}

PulseOscLowSyncHolder::PulseOscLowSyncHolder(SynthContext* context)
    : SyncPulseHolderBase(context, createPulseOscLowSync) {}

Module* createPulseOscLowSync(SynthContext* context) { return new PulseOscLowSync(context); }
