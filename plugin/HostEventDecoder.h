#pragma once

#include <cstdint>

class NoteHandler;
struct VstEvents;

// Hands the MIDI events of one host event list to the note handler as its own
// MIDI messages: first the frame position (startFrame, the frames of the
// previous internal block still to be handed out), then every MIDI event of
// the list in order. Events of other types are skipped; a null list only sets
// the frame position.
void queueHostEvents(NoteHandler& handler, const VstEvents* events, uint32_t startFrame);
