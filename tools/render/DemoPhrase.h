#pragma once

// The phrase the tool plays when no MIDI file is given: five bars at 120 BPM
// on channel 1, a chord progression with bass and a melody on top, so that a
// first render shows polyphony, note lengths and the release.

#include <cstddef>
#include <cstdint>

#include "tools/render/MidiSequence.h"

MidiSequence demoPhrase(double sampleRate);

// One note of a phrase written in beats, on channel 1.
struct PhraseNote {
    double startBeat;
    double lengthBeats;
    uint8_t key;
    uint8_t velocity;
};

// The note-on and note-off events of the notes in time order (at the same
// frame a note-off goes first), at a fixed tempo that the sequence reports.
MidiSequence phraseFromNotes(const PhraseNote* notes, std::size_t count, double tempo,
                             double sampleRate);
