/*
 * Turns the note handler's pitch bend into semitones and adds the offset.
 */
#include "engine/modulation/PitchBendSource.h"

#include "engine/modulation/NoteHandler.h"

PitchBendSource::PitchBendSource(SynthContext* context) : MidiSource(context) {}

void PitchBendSource::setRange(float semitones) {
    bendRange = semitones;
    // Range 2 and a bend of 4096 give 4096 x 2 / 8192 = 1 semitone.
    bendScaleFactor = semitones * bendScale;
}

void PitchBendSource::update(std::uint32_t tick) {
    if (!claimTick(tick)) return;
    const float bent = static_cast<float>(noteHandler()->pitchBend()) * bendScaleFactor;
    signal.set(bent + offset);
}
