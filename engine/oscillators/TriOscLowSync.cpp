/*
 * Renders a hard-synced triangle whose restart is a plain jump, so the two phases are all it
 * carries between blocks.
 */
#include "engine/oscillators/TriOscLowSync.h"

#include "engine/oscillators/SyncRenders.h"

TriOscLowSync::TriOscLowSync(SynthContext* context) : SinOscLowSync(context) {}

void TriOscLowSync::process() {
    // Must be a named object: renderLowSync takes the shape by non-const reference, which a
    // temporary cannot bind to.
    LowSyncTriangle shape;
    renderLowSync(samples(), blockSize(), {phase, masterPhase}, input0Value(), input1Value(),
                  shape);
}

TriOscLowSyncHolder::TriOscLowSyncHolder(SynthContext* context)
    : TwoInputAudioHolder(context, createTriOscLowSync) {}

Module* createTriOscLowSync(SynthContext* context) { return new TriOscLowSync(context); }
