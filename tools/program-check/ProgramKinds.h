#pragma once

// What kind of sound each designed program of bank A is, by its number, and
// which kinds hold a steady level while a key is down or are played as chords.

enum class ProgramKind { Pad, Strings, Organ, Lead, Keys, Brass, Rhythmic, Bass, Drum, Effect };

ProgramKind programKind(int number);
const char* kindName(ProgramKind kind);

// Pads, strings, organs, leads and brass: their level while held is compared
// across the bank.
bool isSustainedKind(ProgramKind kind);

// Every kind but the drums is played as chords too, so its peak under a
// chord is checked.
bool isPlayedAsChord(ProgramKind kind);
