#pragma once

// The phrases the program check plays: one that suits each kind of sound (a
// held chord, a melody, a bass line, single hits at two velocities, a held
// chord under a 120 BPM tempo for the rhythmic sounds), and one held probe
// note that every program plays alike, for its pitch and for comparing
// programs with each other.

#include <cstdint>
#include <vector>

#include "tools/program-check/ProgramKinds.h"
#include "tools/render/MidiSequence.h"

struct CheckPhrase {
    MidiSequence sequence;
    int64_t firstNoteFrame = 0;
    int64_t lastReleaseFrame = 0;    // the last note-off
    std::vector<int64_t> hitFrames;  // note-on frames of single hits
    int64_t totalFrames = 0;         // with the tail after the last note-off
};

CheckPhrase phraseForKind(ProgramKind kind, double sampleRate);

// Key 48 (C3, 130.81 Hz) at velocity 100, held for 1.5 s.
CheckPhrase probePhrase(double sampleRate);
constexpr int kProbeKey = 48;
constexpr double kProbeHeldSeconds = 1.5;
