/*
 * Renders the synced saw by passing renderLowSync its own phase and the master's, in that order,
 * with their steps in the same order.
 */
#include "engine/oscillators/SawOscLowSync.h"

#include "engine/oscillators/SyncRenders.h"

SawOscLowSync::SawOscLowSync(SynthContext* context) : SinOscLowSync(context) {}

void SawOscLowSync::process() {
    // Made anew for each block, so the shape itself carries nothing over.
    LowSyncSaw shape;
    renderLowSync(samples(), blockSize(), {phase, masterPhase}, input0Value(), input1Value(),
                  shape);
}

SawOscLowSyncHolder::SawOscLowSyncHolder(SynthContext* context)
    : TwoInputAudioHolder(context, createSawOscLowSync) {}

Module* createSawOscLowSync(SynthContext* context) { return new SawOscLowSync(context); }
