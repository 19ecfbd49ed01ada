/*
 * Turns notes written in beats into a time-ordered MIDI sequence, and holds the built-in tune that
 * uses this. demoPhrase passes its constant note table to phraseFromNotes, which makes two events
 * per note, sorts them and adds the tempo, and then demoPhrase attaches a description. Neither
 * function keeps state between calls.
 */
#include "tools/render/DemoPhrase.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// One beat lasts 0.5 s, which is 22050 frames at 44100 Hz. The description in demoPhrase spells
// out the tempo and the bar count by hand, so change them together.
constexpr double kTempo = 120.0;

// C - Am - F - G - C, chords held for a bar, bass an octave below the root.
constexpr PhraseNote kNotes[] = {
    // Bar 1: C major.
    {0, 3.9, 36, 90},
    {0, 3.9, 48, 70},
    {0, 3.9, 52, 70},
    {0, 3.9, 55, 70},
    {0, 0.9, 76, 100},
    {1, 0.9, 79, 100},
    {2, 1.4, 84, 105},
    {3.5, 0.45, 83, 95},
    // Bar 2: A minor.
    {4, 3.9, 33, 90},
    {4, 3.9, 48, 70},
    {4, 3.9, 52, 70},
    {4, 3.9, 57, 70},
    {4, 0.9, 81, 100},
    {5, 0.9, 76, 95},
    {6, 1.9, 72, 100},
    // Bar 3: F major.
    {8, 3.9, 29, 90},
    {8, 3.9, 45, 70},
    {8, 3.9, 48, 70},
    {8, 3.9, 53, 70},
    {8, 0.9, 77, 100},
    {9, 0.9, 81, 100},
    {10, 0.9, 84, 105},
    {11, 0.9, 81, 95},
    // Bar 4: G major.
    {12, 3.9, 31, 90},
    {12, 3.9, 47, 70},
    {12, 3.9, 50, 70},
    {12, 3.9, 55, 70},
    {12, 0.9, 83, 100},
    {13, 0.9, 86, 105},
    {14, 1.9, 79, 100},
    // Bar 5: C major, held.
    {16, 3.5, 36, 95},
    {16, 3.5, 48, 75},
    {16, 3.5, 52, 75},
    {16, 3.5, 55, 75},
    {16, 3.5, 84, 100},
};

}  // namespace

MidiSequence phraseFromNotes(const PhraseNote* notes, std::size_t count, double tempo,
                             double sampleRate) {
    std::vector<TimedMidiEvent> events;
    const double secondsPerBeat = 60.0 / tempo;
    // Each position is rounded from its absolute beat, so rounding errors do not add up along the
    // phrase. At 120 BPM and 44100 Hz, beat 3.9 is frame 85995.
    auto frameOf = [sampleRate, secondsPerBeat](double beat) {
        return static_cast<int64_t>(std::llround(beat * secondsPerBeat * sampleRate));
    };
    for (std::size_t n = 0; n < count; ++n) {
        const PhraseNote& note = notes[n];
        TimedMidiEvent on;
        on.frame = frameOf(note.startBeat);
        on.bytes[0] = 0x90;
        on.bytes[1] = note.key;
        on.bytes[2] = note.velocity;
        on.size = 3;
        // The copy keeps key and size; only the frame, the status and the velocity differ.
        TimedMidiEvent off = on;
        off.frame = frameOf(note.startBeat + note.lengthBeats);
        off.bytes[0] = 0x80;
        off.bytes[2] = 64;
        events.push_back(on);
        events.push_back(off);
    }
    // Time order; at the same frame a note-off goes before a note-on.
    std::stable_sort(events.begin(), events.end(),
                     [](const TimedMidiEvent& a, const TimedMidiEvent& b) {
                         if (a.frame != b.frame) {
                             return a.frame < b.frame;
                         }
                         // Otherwise a key struck again just as its earlier note ends would be
                         // released at once. It also means a length must round to at least one
                         // frame, or the note's end would sort before its start. Events of the
                         // same type compare as equal, and the stable sort leaves them in table
                         // order.
                         return (a.bytes[0] & 0xF0) == 0x80 && (b.bytes[0] & 0xF0) == 0x90;
                     });

    MidiSequence sequence;
    for (const TimedMidiEvent& event : events) {
        sequence.addEvent(event);
    }
    // A single change at frame 0 covers the whole sequence.
    sequence.addTempoChange(0, tempo);
    return sequence;
}

MidiSequence demoPhrase(double sampleRate) {
    MidiSequence sequence = phraseFromNotes(kNotes, std::size(kNotes), kTempo, sampleRate);
    // The note count comes from the table, so it follows when notes are added or removed.
    sequence.setDescription("the built-in demo phrase (" + std::to_string(std::size(kNotes)) +
                            " notes, 5 bars at 120 BPM)");
    return sequence;
}
