/*
 * Copies the trigger byte of the note handler's current record to the signal, unscaled, when
 * claimTick grants the tick.
 */
#include "engine/modulation/NoteTriggerSource.h"

#include "engine/modulation/NoteHandler.h"

NoteTriggerSource::NoteTriggerSource(SynthContext* context) : MidiSource(context) {}

void NoteTriggerSource::update(std::uint32_t tick) {
    if (!claimTick(tick)) return;
    signal.set(byteValue(noteHandler()->currentNoteRecord().trigger));
}
