// The option name lists: their lengths, their telling entries (the program's
// own texts, misspellings included) and the rules the longer lists follow.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "plugin/parameters/ValueNameLists.h"

namespace {

// One row per list, pairing it with the length it must have. The name serves only to label
// failures.
struct ListLength {
    const char* name;
    // A reference, so building the table neither copies a list nor reads its contents.
    const NameList& list;
    int count;
    // Set only where each entry has the same text in both forms. The bend range doesn't qualify:
    // its entries from 1 on agree, but entry 0 is "0" in short and "0 (disabled)" in long form.
    bool oneList;  // short and long form are the same texts
};

// Several lengths follow from what the list counts. MIDI channels are OMNI plus 16, bend ranges
// run from 0 to 24, and LFO waveforms are the 64 combinations of six on/off bits. Controllers have
// entries 0 to 127 plus "learn" at 128, while modulation sources put ten further sources at 128 to
// 137.
const ListLength kLengths[] = {
    {"on/off", kOnOffNames, 2, true},
    {"bypass", kBypassNames, 2, true},
    {"waveform", kWaveformNames, 12, false},
    {"oscillator connection", kOscillatorConnectionNames, 32, false},
    {"filter type", kFilterTypeNames, 16, false},
    {"saturation curve", kSaturationCurveNames, 3, false},
    {"filter connection", kFilterConnectionNames, 16, false},
    {"amplifier connection", kAmplifierConnectionNames, 4, false},
    {"attack curve", kAttackCurveNames, 3, false},
    {"decay curve", kDecayCurveNames, 3, false},
    {"LFO waveform", kLfoWaveformNames, 64, false},
    {"feedback connection", kFeedbackConnectionNames, 2, false},
    {"modulation source", kModulationSourceNames, 138, false},
    {"modulation destination", kModulationDestinationNames, 26, false},
    {"bend range", kBendRangeNames, 25, false},
    {"MIDI channel", kMidiChannelNames, 17, true},
    {"controller", kControllerNames, 129, false},
    {"LFO mode", kLfoModeNames, 8, false},
    {"LFO mode without tempo", kLfoModeNoTempoNames, 8, false},
    {"LFO sync", kLfoSyncNames, 31, true},
    {"delay sync", kDelaySyncNames, 22, false},
};

// Lengths are counted without the terminating zero: at most 8 characters for a short name and 63
// for a long one. Empty names fail too, so a gap in a list can't pass as a valid entry.
TEST(NameLists, EveryListHasItsLengthAndShortNamesFitTheHostsLimit) {
    for (const ListLength& l : kLengths) {
        SCOPED_TRACE(l.name);
        EXPECT_EQ(l.list.count, l.count);
        EXPECT_EQ(l.list.shortNames == l.list.longNames, l.oneList);
        // Bounded by the list's own count rather than the expected one, so a wrong length is
        // reported above without this loop reading past the list.
        for (int i = 0; i < l.list.count; ++i) {
            // ASSERT rather than EXPECT, because strlen on a null pointer is undefined. A null
            // entry therefore ends the whole test, and the lists after it go unchecked.
            ASSERT_NE(l.list.shortNames[i], nullptr) << i;
            ASSERT_NE(l.list.longNames[i], nullptr) << i;
            EXPECT_GT(std::strlen(l.list.shortNames[i]), 0u) << i;
            EXPECT_LE(std::strlen(l.list.shortNames[i]), 8u) << i;
            EXPECT_GT(std::strlen(l.list.longNames[i]), 0u) << i;
            EXPECT_LE(std::strlen(l.list.longNames[i]), 63u) << i;
        }
    }
}

TEST(NameLists, IndicesOutsideAListGiveEmptyTexts) {
    for (const ListLength& l : kLengths) {
        SCOPED_TRACE(l.name);
        // Covers both sides of the range: just below it, the first index past the end, one far
        // beyond, and the most negative int. The accessors must answer with an empty text, not a
        // null pointer, which EXPECT_STREQ would tell apart.
        for (int index : {-1, l.count, l.count + 100, INT32_MIN}) {
            EXPECT_STREQ(l.list.shortName(index), "");
            EXPECT_STREQ(l.list.longName(index), "");
        }
        // EXPECT_EQ on two char pointers compares addresses, so the accessors must hand out the
        // list's own text and not a copy. The last and first index also show that the range check
        // doesn't cut off a valid end.
        EXPECT_EQ(l.list.shortName(l.count - 1), l.list.shortNames[l.count - 1]);
        EXPECT_EQ(l.list.longName(0), l.list.longNames[0]);
    }
}

// One expected entry: a list, a position in it and both texts found there.
struct Entry {
    const NameList& list;
    int index;
    const char* shortName;
    const char* longName;
};

TEST(NameLists, TellingEntriesCarryTheProgramsTexts) {
    // The connection rows fit an index of 4 x destination + source, with ENV1 as source 0, LFO1 as
    // 2 and LFO2 as 3. Oscillator entry 15 is 4 x 3 + 3, LFO2 to Freq + PWM; filter entry 6 is 4 x
    // 1 + 2, LFO1 to Frequency. Texts need not be unique: filter types 8 and 9 read the same, so a
    // choice is identified by its index, not by its name.
    const Entry entries[] = {
        {kOnOffNames, 0, "Off", "Off"},
        {kOnOffNames, 1, "On", "On"},
        {kBypassNames, 0, "Bypass", "Bypass"},
        {kWaveformNames, 0, "SinL", "Sine (Low Quality)"},
        {kWaveformNames, 1, "SinM", "Sine (Middle Quality)"},
        {kWaveformNames, 7, "SawM", "Sawtooth (Middle Quality)"},
        {kWaveformNames, 11, "PulseH", "Pulse (High Quality)"},
        {kOscillatorConnectionNames, 0, "E1->N", "ENV1 -> (none)"},
        {kOscillatorConnectionNames, 7, "L2->P", "LFO2 -> Frequency"},
        {kOscillatorConnectionNames, 15, "L2->PW", "LFO2 -> Freq + PWM"},
        {kOscillatorConnectionNames, 16, "E1->F", "ENV1 -> FM"},
        {kOscillatorConnectionNames, 24, "E1->WF", "ENV1 -> PWM + FM"},
        {kOscillatorConnectionNames, 28, "E1>PWF", "ENV1 -> Freq + PWM + FM"},
        {kOscillatorConnectionNames, 31, "L2>PWF", "LFO2 -> Freq + PWM + FM"},
        {kFilterTypeNames, 1, "LP12", "Lowpass 12dB/Oct"},
        {kFilterTypeNames, 2, "LP18", "Lowpass 18dB/Oct"},
        {kFilterTypeNames, 7, "HP24", "Highpass 24dB/Oct"},
        {kFilterTypeNames, 8, "BP12", "Band Pass 12(6+6)dB/Oct"},
        {kFilterTypeNames, 9, "BP12", "Band Pass 12(6+6)dB/Oct"},
        {kFilterTypeNames, 11, "BP24", "Band Pass 24(12+12)dB/Oct"},
        {kFilterTypeNames, 13, "BR12", "Band Reject 12(6+6)dB/Oct"},
        {kFilterTypeNames, 15, "BR24", "Band Reject 24(12+12)dB/Oct"},
        {kSaturationCurveNames, 1, "Mid", "Middle Clip"},
        {kSaturationCurveNames, 2, "Soft", "Soft Clip"},
        {kFilterConnectionNames, 6, "L1->F", "LFO1 -> Frequency"},
        {kFilterConnectionNames, 11, "L2->R", "LFO2 -> Resonance"},
        {kFilterConnectionNames, 12, "E1->FR", "ENV1 -> Freq + Reso"},
        {kAmplifierConnectionNames, 2, "E1/L2", "ENV1 / LFO2"},
        {kAmplifierConnectionNames, 3, "E2/L2", "ENV2 / LFO2"},
        {kAttackCurveNames, 0, "1", "1 (Fast)"},
        {kAttackCurveNames, 2, "3", "3 (Slow)"},
        {kDecayCurveNames, 1, "2", "2 (Middle)"},
        {kDecayCurveNames, 2, "3", "3 (Fast)"},
        {kLfoWaveformNames, 0, "------", "(none)"},
        {kLfoWaveformNames, 1, "s-----", "Sine"},
        {kLfoWaveformNames, 7, "sTS---", "Sin + Tri + Saw"},
        {kLfoWaveformNames, 16, "----H-", "Sample&Hold"},
        {kLfoWaveformNames, 28, "--SqH-", "Saw + Sqr + S&H"},
        {kLfoWaveformNames, 31, "sTSqH-", "Sin+Tri+Saw+Sqr+S&H"},
        {kLfoWaveformNames, 38, "-TS--R", "Tri + Saw + Rnd"},
        {kLfoWaveformNames, 48, "----HR", "Sample&Hold + Random"},
        {kLfoWaveformNames, 59, "sT-qHR", "Sin+Tri+Sqr+S&H+Rnd"},
        {kLfoWaveformNames, 63, "sTSqHR", "Sin+Tri+Saw+Sqr+S&H+Rnd"},
        {kFeedbackConnectionNames, 0, "Para", "Parallel"},
        {kFeedbackConnectionNames, 1, "Cross", "L/R Cross"},
        {kModulationSourceNames, 0, "-", "(not assigned)"},
        {kModulationSourceNames, 1, "ctl1", "Control 1"},
        {kModulationSourceNames, 63, "ctl63", "Control 63"},
        {kModulationSourceNames, 64, "ctl65", "Control 65"},
        {kModulationSourceNames, 65, "ctl65", "Control 65"},
        {kModulationSourceNames, 120, "ctl121", "Control 121"},
        {kModulationSourceNames, 121, "ctl121", "Control 121"},
        {kModulationSourceNames, 123, "ctl124", "Control 124"},
        {kModulationSourceNames, 127, "ctl127", "Control 127"},
        {kModulationSourceNames, 128, "ENV1", "ENV1"},
        {kModulationSourceNames, 132, "Key", "Key"},
        {kModulationSourceNames, 133, "Vel", "Velocity"},
        {kModulationSourceNames, 134, "Bend", "Pitch Bend"},
        {kModulationSourceNames, 135, "Ch.AT", "Channel Aftertouch"},
        {kModulationSourceNames, 136, "PolyAT", "Polyphonic Aftertouch"},
        {kModulationSourceNames, 137, "Const.", "Constant"},
        {kModulationDestinationNames, 0, "-", "(not assigned)"},
        {kModulationDestinationNames, 8, "MixR", "Mixer RingMod Level"},
        {kModulationDestinationNames, 10, "FiltS", "Saturaiton Level"},
        {kModulationDestinationNames, 11, "FiltF", "Filter Frequency"},
        {kModulationDestinationNames, 25, "LFO2Ph", "LFO2 Phase"},
        {kBendRangeNames, 0, "0", "0 (disabled)"},
        {kBendRangeNames, 2, "2", "2"},
        {kBendRangeNames, 24, "24", "24"},
        {kMidiChannelNames, 0, "OMNI", "OMNI"},
        {kMidiChannelNames, 16, "16", "16"},
        {kControllerNames, 0, "-", "(not assigned)"},
        {kControllerNames, 1, "1", "1 (Modulation)"},
        {kControllerNames, 3, "3", "3"},
        {kControllerNames, 4, "4", "4 (Foot Ctl.)"},
        {kControllerNames, 32, "32", "32 (Bank LSB)"},
        {kControllerNames, 63, "63", "63 (#31 LSB)"},
        {kControllerNames, 64, "65", "65 (Portamento)"},
        {kControllerNames, 65, "65", "65 (Portamento)"},
        {kControllerNames, 75, "75", "75"},
        {kControllerNames, 97, "97", "97 (Data -1)"},
        {kControllerNames, 120, "121", "121 (Reset Ctl.)"},
        {kControllerNames, 122, "122", "122 (Local Ctl.)"},
        {kControllerNames, 123, "124", "124 (Omni Off)"},
        {kControllerNames, 127, "127", "127 (Poly On)"},
        {kControllerNames, 128, "learn", "Learn..."},
        {kLfoModeNames, 0, "P.....", "Poly"},
        {kLfoModeNames, 3, "M.Tr..", "Mono / Trigger"},
        {kLfoModeNames, 7, "M.TrTe", "Mono / Trigger / Tempo Sync"},
        {kLfoModeNoTempoNames, 0, "P...**", "Poly"},
        {kLfoModeNoTempoNames, 4, "P...**", "Poly/[tempo not available]"},
        {kLfoModeNoTempoNames, 7, "M.Tr**", "Mono/Trig/[not available]"},
        {kLfoSyncNames, 0, "16", "16"},
        {kLfoSyncNames, 2, "32/3", "32/3"},
        {kLfoSyncNames, 12, "1", "1"},
        {kLfoSyncNames, 28, "3/128", "3/128"},
        {kLfoSyncNames, 30, "1/64", "1/64"},
        {kDelaySyncNames, 0, "1/64", "1/64 [limited up to 2sec]"},
        {kDelaySyncNames, 9, "1/8", "1/8 [limited up to 2sec]"},
        {kDelaySyncNames, 12, "1/4", "1/4 [limited up to 2sec]"},
        {kDelaySyncNames, 21, "2", "2 [limited up to 2sec]"},
    };
    for (const Entry& e : entries) {
        // All rows fail on the same source lines, so the trace names the row. The std::string is
        // needed because two char pointers can't be joined with +.
        SCOPED_TRACE(std::string(e.longName) + " at " + std::to_string(e.index));
        // Guards the direct array reads below, which lack the accessors' range check. An index
        // past the end stops the test here.
        ASSERT_LT(e.index, e.list.count);
        EXPECT_STREQ(e.list.shortNames[e.index], e.shortName);
        EXPECT_STREQ(e.list.longNames[e.index], e.longName);
    }
}

// Bit 0 is the leftmost letter, and a clear bit shows as a dash. Mask 38 is 2 + 4 + 32, so bits 1,
// 2 and 5 give "-TS--R".
TEST(NameLists, LfoWaveformShortNamesSpellTheirBits) {
    // Case matters: the small s is the sine and the capital S the sawtooth.
    const char letters[] = "sTSqHR";
    for (int mask = 0; mask < 64; ++mask) {
        std::string expected;
        for (int bit = 0; bit < 6; ++bit) {
            expected += (mask >> bit) & 1 ? letters[bit] : '-';
        }
        // With a std::string on one side this compares the characters, not the addresses.
        EXPECT_EQ(kLfoWaveformNames.shortNames[mask], expected) << mask;
    }
}

TEST(NameLists, NumberedListsCountWithTheirIndexExceptTheReservedControllers) {
    // Starts at 1 and stops before 128 because the ends aren't numbers: entry 0 is "-" in both
    // lists, and 128 is "ENV1" in one and "learn" in the other.
    for (int i = 1; i < 128; ++i) {
        // Controllers 64, 120 and 123 are reserved; their entries show the next one.
        int shown = (i == 64 || i == 120 || i == 123) ? i + 1 : i;
        // A reserved number repeats its neighbour instead of shifting the list: entries 64 and 65
        // both read "ctl65", and 66 is "ctl66" again. An index thus stays equal to its controller
        // number elsewhere.
        EXPECT_EQ(kModulationSourceNames.shortNames[i], "ctl" + std::to_string(shown)) << i;
        EXPECT_EQ(kModulationSourceNames.longNames[i], "Control " + std::to_string(shown)) << i;
        // The short form must be the number and nothing more. The long form is matched only at its
        // start, as rfind from position 0 can find nothing later, so "32 (Bank LSB)" passes for
        // 32.
        EXPECT_EQ(kControllerNames.shortNames[i], std::to_string(shown)) << i;
        // The long form starts with the same number; some add a description.
        EXPECT_EQ(std::string(kControllerNames.longNames[i]).rfind(std::to_string(shown), 0), 0u)
            << i;
    }
    // Entry 0 is left out because its long form adds "(disabled)" to the number.
    for (int i = 1; i < 25; ++i) {
        EXPECT_EQ(kBendRangeNames.shortNames[i], std::to_string(i));
        EXPECT_EQ(kBendRangeNames.longNames[i], std::to_string(i));
    }
    // Entry 0 is OMNI, so channel numbers begin at index 1. Short names suffice here, since this
    // list uses the same texts for both forms.
    for (int i = 1; i < 17; ++i) {
        EXPECT_EQ(kMidiChannelNames.shortNames[i], std::to_string(i));
    }
    // The suffix belongs to every entry, even the shortest lengths. It adds 21 characters to a
    // short name of at most 8, well within the limit of 63.
    for (int i = 0; i < kDelaySyncNames.count; ++i) {
        EXPECT_EQ(kDelaySyncNames.longNames[i],
                  std::string(kDelaySyncNames.shortNames[i]) + " [limited up to 2sec]");
    }
}

TEST(NameLists, DelaySyncRunsTheLfoSyncLengthsBackwardsUpToTwo) {
    // The delay's lengths are the LFO's shortest 22 in the opposite order.
    for (int i = 0; i < kDelaySyncNames.count; ++i) {
        // 30 is the last index of the 31 LFO lengths, so the two must change together. Delay entry
        // 0 matches LFO entry 30, "1/64", and delay entry 21 matches LFO entry 9, "2"; the longer
        // LFO lengths at 0 to 8 have no delay counterpart.
        EXPECT_STREQ(kDelaySyncNames.shortNames[i], kLfoSyncNames.shortNames[30 - i]) << i;
    }
}

}  // namespace
