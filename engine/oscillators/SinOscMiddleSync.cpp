/*
 * Renders a hard-synced sine with smoothed restarts, where the inherited phases and transition
 * carry an unfinished restart over into the next block.
 */
#include "engine/oscillators/SinOscMiddleSync.h"

#include "engine/oscillators/SyncRenders.h"

SinOscMiddleSync::SinOscMiddleSync(SynthContext* context) : SinOscLowSync(context) {}

// The default naturalCycle of 1 means no transition is playing, so stale sync values cannot shape
// the output after a reset.
void SinOscMiddleSync::resetState() { transition = {}; }

void SinOscMiddleSync::process() {
    const float dt = input0Value();
    MiddleSyncSine shape(dt);
    renderMiddleSync(samples(), blockSize(), {phase, masterPhase}, transition, dt, input1Value(),
                     shape);
}

SinOscMiddleSyncHolder::SinOscMiddleSyncHolder(SynthContext* context)
    : TwoInputAudioHolder(context, createSinOscMiddleSync) {}

Module* createSinOscMiddleSync(SynthContext* context) { return new SinOscMiddleSync(context); }
