#pragma once

// The phrase the tool plays when no MIDI file is given: five bars at 120 BPM
// on channel 1, a chord progression with bass and a melody on top, so that a
// first render shows polyphony, note lengths and the release.

#include "tools/render/MidiSequence.h"

MidiSequence demoPhrase(double sampleRate);
