/*
 * Renders the synced sine by passing renderLowSync two phases, its own and a private copy of the
 * master's, with their steps from inputs 0 and 1.
 */
#include "engine/oscillators/SinOscLowSync.h"

#include "engine/framework/RandomSource.h"
#include "engine/oscillators/SyncRenders.h"

SinOscLowSync::SinOscLowSync(SynthContext* context) : OscillatorModule(context) {
    // Draw order: own phase first, then the master's.
    phase = randomUnit();
    // Swapping the two draws would give each phase the other's random number.
    masterPhase = randomUnit();
}

void SinOscLowSync::process() {
    LowSyncSine shape;
    renderLowSync(samples(), blockSize(), {phase, masterPhase}, input0Value(), input1Value(),
                  shape);
}

SinOscLowSyncHolder::SinOscLowSyncHolder(SynthContext* context)
    : TwoInputAudioHolder(context, createSinOscLowSync) {}

Module* createSinOscLowSync(SynthContext* context) { return new SinOscLowSync(context); }
