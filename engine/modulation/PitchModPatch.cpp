/*
 * Wires pitch bend and random drift into one summing lag and forwards each setting to the holder
 * it belongs to.
 */
#include "engine/modulation/PitchModPatch.h"

PitchModPatch::PitchModPatch(SynthContext* context)
    : bend(context), drift(context), coefficient(context), sum(context) {
    coefficient.setTime(lagTime);
    // Order matters: the lag adds the first two inputs and takes the third as its coefficient.
    sum.setInputSources3(&bend, &drift, &coefficient);
}

PitchModPatch::~PitchModPatch() = default;

void PitchModPatch::setBendRange(float semitones) { bend.setRange(semitones); }

void PitchModPatch::setMasterTune(float semitones) { bend.setOffset(semitones); }

void PitchModPatch::setDriftAmount(float amount) { drift.setAmount(amount); }
