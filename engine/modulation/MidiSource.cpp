/*
 * Gives MIDI sources their context as a NoteHandler; the unchecked cast requires one.
 */
#include "engine/modulation/MidiSource.h"

#include "engine/modulation/NoteHandler.h"

MidiSource::MidiSource(SynthContext* context) : ScalarModule(context) {}

const NoteHandler* MidiSource::noteHandler() const {
    return static_cast<const NoteHandler*>(context());
}
