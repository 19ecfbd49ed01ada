/*
 * Renders a hard-synced triangle with smoothed restarts; the phases, the transition and its reset
 * all come from the base classes.
 */
#include "engine/oscillators/TriOscMiddleSync.h"

#include "engine/oscillators/SyncRenders.h"

TriOscMiddleSync::TriOscMiddleSync(SynthContext* context) : SinOscMiddleSync(context) {}

void TriOscMiddleSync::process() {
    const float dt = input0Value();
    // With dt = 0.1, a restart is led to value 0.2 and slope -0.2 per sample at phase 0.2, where
    // the triangle takes over.
    MiddleSyncTriangle shape(dt);
    renderMiddleSync(samples(), blockSize(), {phase, masterPhase}, transition, dt, input1Value(),
                     shape);
}

TriOscMiddleSyncHolder::TriOscMiddleSyncHolder(SynthContext* context)
    : TwoInputAudioHolder(context, createTriOscMiddleSync) {}

Module* createTriOscMiddleSync(SynthContext* context) { return new TriOscMiddleSync(context); }
