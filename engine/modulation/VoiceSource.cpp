/*
 * Looks the record up on each call, so a new voice index applies at once.
 */
#include "engine/modulation/VoiceSource.h"

#include "engine/modulation/NoteHandler.h"

VoiceSource::VoiceSource(SynthContext* context) : MidiSource(context) {}

const NoteRecord& VoiceSource::record() const { return noteHandler()->noteRecord(voiceIndex); }
