#pragma once

// The option names of the choice parameters. Each list has a short form (the
// host's parameter text, at most 8 characters) and a long form (the editor's
// status line and menus); where both forms are the same text, both point at
// one array. Entries are indexed from 0 and the texts are the program's own,
// misspellings and abbreviations included.
//
// A formatter may use only the first entries of a list (for example the
// first 16 oscillator connections, or the first 137 modulation sources); it
// passes its own count and must stay below the list's count.

// The long name of "no choice" in the source, destination and controller
// lists, also used for a controller-map slot that drives no parameter.
inline constexpr char kNotAssignedName[] = "(not assigned)";

struct NameList {
    const char* const* shortNames;
    const char* const* longNames;
    int count;

    // The entry, or an empty text for an index outside 0..count-1.
    const char* shortName(int index) const {
        return index >= 0 && index < count ? shortNames[index] : "";
    }
    const char* longName(int index) const {
        return index >= 0 && index < count ? longNames[index] : "";
    }
};

// 2 entries (one list for both forms). On/off switches.
extern const NameList kOnOffNames;

// 2 entries (one list for both forms). Section bypass switches.
extern const NameList kBypassNames;

// 12 entries. Oscillator waveforms: index = 3 x shape (sine, triangle, sawtooth, pulse) + quality
// (low, middle, high).
extern const NameList kWaveformNames;

// 32 entries. Oscillator modulation connections: index = source (ENV1, ENV2, LFO1, LFO2) + 4 x
// targets (bits: 1 frequency, 2 pulse width, 4 FM).
extern const NameList kOscillatorConnectionNames;

// 16 entries. Filter types; the band types fill two entries each.
extern const NameList kFilterTypeNames;

// 3 entries. Filter saturation curves.
extern const NameList kSaturationCurveNames;

// 16 entries. Filter modulation connections: index = source + 4 x targets (bits: 1 frequency, 2
// resonance).
extern const NameList kFilterConnectionNames;

// 4 entries. Amplifier modulation connections.
extern const NameList kAmplifierConnectionNames;

// 3 entries. Envelope attack curves.
extern const NameList kAttackCurveNames;

// 3 entries. Envelope decay curves.
extern const NameList kDecayCurveNames;

// 64 entries. LFO waveform mixes: index = bit set of 1 sine, 2 triangle, 4 sawtooth, 8 square, 16
// sample and hold, 32 random; the short name has one letter per set bit ("s", "T", "S", "q", "H",
// "R" from the lowest) and "-" per clear bit.
extern const NameList kLfoWaveformNames;

// 2 entries. Delay feedback connections.
extern const NameList kFeedbackConnectionNames;

// 138 entries. Modulation route sources: 0 none, 1..127 MIDI controllers (64, 120 and 123 are
// reserved and repeat the next entry), then the internal sources.
extern const NameList kModulationSourceNames;

// 26 entries. Modulation route destinations.
extern const NameList kModulationDestinationNames;

// 25 entries. Pitch bend ranges in semitones.
extern const NameList kBendRangeNames;

// 17 entries (one list for both forms). MIDI input channels.
extern const NameList kMidiChannelNames;

// 129 entries. Controller-map controllers: 0 none, 1..127 (64, 120 and 123 repeat the next entry),
// 128 learn.
extern const NameList kControllerNames;

// 8 entries. LFO modes while the host gives a tempo: index = 1 mono + 2 trigger + 4 tempo sync.
extern const NameList kLfoModeNames;

// 8 entries. LFO modes while the host gives no tempo.
extern const NameList kLfoModeNoTempoNames;

// 31 entries (one list for both forms). LFO tempo-sync lengths, by sync index.
extern const NameList kLfoSyncNames;

// 22 entries. Delay tempo-sync lengths, by sync index; the long form tells that the time is
// limited.
extern const NameList kDelaySyncNames;
