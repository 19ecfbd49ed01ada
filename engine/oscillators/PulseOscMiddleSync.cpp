/*
 * Renders the synced pulse through renderMiddleSync, which works on both phases, a transition kept
 * between blocks and a shape whose width ramps across the block.
 */
#include "engine/oscillators/PulseOscMiddleSync.h"

#include "engine/oscillators/SyncRenders.h"

PulseOscMiddleSync::PulseOscMiddleSync(SynthContext* context) : PulseOscLowSync(context) {}

void PulseOscMiddleSync::resetState() {
    PulseOscLowSync::resetState();
    // A restart still being smoothed is dropped here, so it cannot carry into the next block.
    transition = {};
}

void PulseOscMiddleSync::process() {
    const float dt = input0Value();
    float start = 0.0f;
    float step = 0.0f;
    // Must come before the shape, which is built from the start and step filled in here.
    beginWidthRamp(start, step);
    MiddleSyncPulse shape(dt, start, step);
    renderMiddleSync(samples(), blockSize(), {phase, masterPhase}, transition, dt, input1Value(),
                     shape);
}

PulseOscMiddleSyncHolder::PulseOscMiddleSyncHolder(SynthContext* context)
    : SyncPulseHolderBase(context, createPulseOscMiddleSync) {}

Module* createPulseOscMiddleSync(SynthContext* context) { return new PulseOscMiddleSync(context); }
