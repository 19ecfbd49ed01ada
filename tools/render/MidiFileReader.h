#pragma once

// Reads a Standard MIDI File with libsmf into a MidiSequence at a sample
// rate: the channel messages of all tracks in time order (tempo changes
// applied by libsmf), and the file's tempo map for the host's time info.
// System exclusive, system and meta events are not played.

#include <string>

#include "tools/render/MidiSequence.h"

// Throws RenderError naming the file and what is wrong with it: missing,
// unreadable, not a MIDI file, damaged, nothing to play, or too long.
MidiSequence readMidiFile(const std::string& path, double sampleRate, double maxSeconds);
