#include "tools/program-check/CheckPhrases.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "tools/render/DemoPhrase.h"

namespace {

constexpr double kTempo = 120.0;  // beats of 0.5 s

// C major, held: C3 E3 G3 C4.
constexpr PhraseNote kHeldChord[] = {
    {0, 6, 48, 100}, {0, 6, 52, 100}, {0, 6, 55, 100}, {0, 6, 60, 100}};

// A monophonic line around C4, quarter notes played slightly detached.
constexpr PhraseNote kMelody[] = {
    {0, 0.9, 60, 100}, {1, 0.9, 64, 100}, {2, 0.9, 67, 110}, {3, 0.9, 72, 110},
    {4, 0.9, 71, 100}, {5, 0.9, 67, 100}, {6, 1.9, 64, 100},
};

// A chord struck and held, then four single notes above it.
constexpr PhraseNote kKeys[] = {
    {0, 2.8, 48, 100},  {0, 2.8, 52, 100},   {0, 2.8, 55, 100}, {0, 2.8, 60, 100},
    {3, 0.45, 72, 100}, {3.5, 0.45, 67, 90}, {4, 0.45, 64, 90}, {4.5, 1.4, 60, 100},
};

// Held brass chord, then a short stab.
constexpr PhraseNote kBrass[] = {
    {0, 4, 48, 100},   {0, 4, 55, 100},   {0, 4, 60, 100},   {0, 4, 64, 100},
    {5, 0.8, 55, 110}, {5, 0.8, 60, 110}, {5, 0.8, 64, 110},
};

// Eighth notes in the bass register, C1 to C2.
constexpr PhraseNote kBassLine[] = {
    {0, 0.4, 36, 110}, {0.5, 0.4, 36, 80}, {1, 0.4, 48, 110}, {1.5, 0.4, 36, 80},
    {2, 0.4, 39, 110}, {2.5, 0.4, 36, 80}, {3, 0.4, 43, 110}, {3.5, 0.4, 41, 90},
    {4, 0.4, 36, 110}, {4.5, 0.4, 36, 80}, {5, 0.4, 48, 110}, {5.5, 0.4, 46, 80},
    {6, 1.5, 36, 110},
};

// Two hits on C3, loud then soft, 1.5 s apart.
constexpr PhraseNote kHits[] = {{0, 0.2, 48, 120}, {3, 0.2, 48, 60}};

// Two bars held under the host tempo, with a second chord over the second.
constexpr PhraseNote kRhythmic[] = {
    {0, 8, 48, 100},
    {0, 8, 55, 100},
    {0, 4, 60, 100},
    {4, 4, 63, 100},
};

// One chord held for a hit or an atmosphere.
constexpr PhraseNote kEffect[] = {{0, 6, 48, 110}, {0, 6, 55, 110}, {0, 6, 60, 110}};

constexpr PhraseNote kProbe[] = {{0, kProbeHeldSeconds* kTempo / 60.0, kProbeKey, 100}};

CheckPhrase makePhrase(const PhraseNote* notes, std::size_t count, double tailSeconds, bool hits,
                       double sampleRate, int velocity) {
    std::vector<PhraseNote> played(notes, notes + count);
    for (PhraseNote& note : played) {
        const long scaled = std::lround(note.velocity * velocity / double(kWrittenVelocity));
        note.velocity = static_cast<uint8_t>(std::clamp(scaled, 1L, 127L));
    }
    CheckPhrase phrase;
    phrase.sequence = phraseFromNotes(played.data(), played.size(), kTempo, sampleRate);
    phrase.firstNoteFrame = phrase.sequence.getEvents().front().frame;
    phrase.lastReleaseFrame = phrase.sequence.lastEventFrame();
    if (hits) {
        for (const TimedMidiEvent& event : phrase.sequence.getEvents()) {
            if ((event.bytes[0] & 0xF0) == 0x90) phrase.hitFrames.push_back(event.frame);
        }
    }
    phrase.totalFrames = phrase.lastReleaseFrame + std::llround(tailSeconds * sampleRate);
    return phrase;
}

}  // namespace

CheckPhrase phraseForKind(ProgramKind kind, double rate, int velocity) {
    switch (kind) {
        case ProgramKind::Pad:
        case ProgramKind::Strings:
        case ProgramKind::Organ:
            return chordPhrase(rate, velocity);
        case ProgramKind::Lead:
            return makePhrase(kMelody, std::size(kMelody), 1.5, false, rate, velocity);
        case ProgramKind::Keys:
            return makePhrase(kKeys, std::size(kKeys), 2.0, false, rate, velocity);
        case ProgramKind::Brass:
            return makePhrase(kBrass, std::size(kBrass), 1.5, false, rate, velocity);
        case ProgramKind::Rhythmic:
            return makePhrase(kRhythmic, std::size(kRhythmic), 2.0, false, rate, velocity);
        case ProgramKind::Bass:
            return makePhrase(kBassLine, std::size(kBassLine), 1.0, false, rate, velocity);
        case ProgramKind::Drum:
            return makePhrase(kHits, std::size(kHits), 1.4, true, rate, velocity);
        case ProgramKind::Effect:
            return makePhrase(kEffect, std::size(kEffect), 2.5, false, rate, velocity);
    }
    return chordPhrase(rate, velocity);
}

CheckPhrase probePhrase(double rate, int velocity) {
    return makePhrase(kProbe, std::size(kProbe), 0.3, false, rate, velocity);
}

CheckPhrase chordPhrase(double rate, int velocity) {
    return makePhrase(kHeldChord, std::size(kHeldChord), 2.5, false, rate, velocity);
}
