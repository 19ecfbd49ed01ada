#pragma once

// The phrases the program check plays: one that suits each kind of sound (a
// held chord, a melody, a bass line, single hits at two velocities, a held
// chord under a 120 BPM tempo for the rhythmic sounds), one held probe note
// that every program plays alike, for its pitch and for comparing programs
// with each other, and a held chord that every program but the drums plays
// for its peak.
//
// The phrases are written around velocity 100. Played at another velocity,
// every note's velocity is scaled by velocity / 100 (at most 127), so accents
// stay accents; at 100 a phrase plays as written.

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

constexpr int kWrittenVelocity = 100;
// The velocities each program's peaks are checked at.
constexpr int kCheckVelocities[] = {kWrittenVelocity, 127};

CheckPhrase phraseForKind(ProgramKind kind, double sampleRate, int velocity = kWrittenVelocity);

// Key 48 (C3, 130.81 Hz) at velocity 100, held for 1.5 s.
CheckPhrase probePhrase(double sampleRate, int velocity = kWrittenVelocity);

// C3 E3 G3 C4 at velocity 100, held for 3 s: the phrase of pads, strings
// and organs.
CheckPhrase chordPhrase(double sampleRate, int velocity = kWrittenVelocity);
constexpr int kProbeKey = 48;
constexpr double kProbeHeldSeconds = 1.5;
