/*
 * Renders the synced saw by running a MiddleSyncSaw through renderMiddleSync.
 */
#include "engine/oscillators/SawOscMiddleSync.h"

#include "engine/oscillators/SyncRenders.h"

SawOscMiddleSync::SawOscMiddleSync(SynthContext* context) : SinOscMiddleSync(context) {}

void SawOscMiddleSync::process() {
    const float dt = input0Value();
    MiddleSyncSaw shape(dt);
    // The inherited transition is passed in every block, so a restart near the end of one block
    // can finish its smoothing in the next.
    renderMiddleSync(samples(), blockSize(), {phase, masterPhase}, transition, dt, input1Value(),
                     shape);
}

SawOscMiddleSyncHolder::SawOscMiddleSyncHolder(SynthContext* context)
    : TwoInputAudioHolder(context, createSawOscMiddleSync) {}

Module* createSawOscMiddleSync(SynthContext* context) { return new SawOscMiddleSync(context); }
