/*
 * Supplies the texts for parameters that pick from a fixed set of options, as parallel tables of
 * short and long names indexed by option number. Under the quantize rule a 0..1 value selects that
 * number, so a text's position is its meaning, and moving an entry relabels the values that
 * already select it. Each table sits in the unnamed namespace beside a compile-time check of its
 * length. listOf then pairs the two forms into the NameList constants at the end, which are the
 * only names visible outside. Everything here is constant data, so there is no state to keep in
 * step at run time.
 */
#include "plugin/parameters/ValueNameLists.h"

#include <iterator>

#include "plugin/parameters/ParameterDescription.h"

namespace {

// Off has to come first: with two choices 0.5 gives 2 x 0.5 = 1, "On", while 0.49 gives 0.98 and
// so 0, "Off". That is the same boundary as isSwitchOn, which keeps the text and the switch rule
// in agreement.
constexpr const char* kOnOffNameTexts[] = {
    "Off",
    "On",
};
// The array takes its size from its initializers, so a text added or dropped changes std::size and
// stops the build here. The checks after the other tables work the same way. They compare lengths
// only: two swapped texts, or a long table ordered differently from its short one, would still
// compile.
static_assert(std::size(kOnOffNameTexts) == Param::describe(Param::Unison).choices);

// Same order as the on/off texts, so the 0.5 boundary applies here too; only the wording of state
// 0 differs.
constexpr const char* kBypassNameTexts[] = {
    "Bypass",
    "On",
};
static_assert(std::size(kBypassNameTexts) == Param::describe(Param::FilterOn).choices);

// The index is 3 x shape + quality, with shapes in the order sine, triangle, sawtooth, pulse and
// quality running low, middle, high. A value of 0.5 gives 12 x 0.5 = 6, which is shape 2 at
// quality 0: "SawL".
constexpr const char* kWaveformShortTexts[] = {
    "SinL", "SinM", "SinH", "TriL",   "TriM",   "TriH",
    "SawL", "SawM", "SawH", "PulseL", "PulseM", "PulseH",
};
static_assert(std::size(kWaveformShortTexts) == Param::describe(Param::Osc1Waveform).choices);

// Follows the short table entry for entry, as every long table must, because one index reads both.
// Index 10 = 3 x 3 + 1 is "PulseM" there and "Pulse (Middle Quality)" here.
constexpr const char* kWaveformLongTexts[] = {
    "Sine (Low Quality)",     "Sine (Middle Quality)",     "Sine (High Quality)",
    "Triangle (Low Quality)", "Triangle (Middle Quality)", "Triangle (High Quality)",
    "Sawtooth (Low Quality)", "Sawtooth (Middle Quality)", "Sawtooth (High Quality)",
    "Pulse (Low Quality)",    "Pulse (Middle Quality)",    "Pulse (High Quality)",
};
static_assert(std::size(kWaveformLongTexts) == Param::describe(Param::Osc1Waveform).choices);

// The index is a packed field. Its low two bits choose the source (E1, E2, L1, L2), and the bits
// worth 4, 8 and 16 add the targets P, W and F. Index 22 = 16 + 4 + 2 is therefore source 2 with F
// and P: "L1->PF". An entry placed outside this pattern would name a different routing from the
// one its bits describe.
constexpr const char* kOscillatorConnectionShortTexts[] = {
    "E1->N",  "E2->N",  "L1->N",  "L2->N",  "E1->P",  "E2->P",  "L1->P",  "L2->P",
    "E1->W",  "E2->W",  "L1->W",  "L2->W",  "E1->PW", "E2->PW", "L1->PW", "L2->PW",
    "E1->F",  "E2->F",  "L1->F",  "L2->F",  "E1->PF", "E2->PF", "L1->PF", "L2->PF",
    "E1->WF", "E2->WF", "L1->WF", "L2->WF", "E1>PWF", "E2>PWF", "L1>PWF", "L2>PWF",
};
// The length is tied to oscillator 2's first connection parameter only; this check says nothing
// about the choice count of any other connection parameter.
static_assert(std::size(kOscillatorConnectionShortTexts) ==
              Param::describe(Param::Osc2ModAConnection).choices);

// The first four entries have no target bit set but still differ by source, so a value can keep
// its choice of source while it modulates nothing. P, W and F of the short form are spelled out
// here as frequency, PWM and FM.
constexpr const char* kOscillatorConnectionLongTexts[] = {
    "ENV1 -> (none)",
    "ENV2 -> (none)",
    "LFO1 -> (none)",
    "LFO2 -> (none)",
    "ENV1 -> Frequency",
    "ENV2 -> Frequency",
    "LFO1 -> Frequency",
    "LFO2 -> Frequency",
    "ENV1 -> PWM",
    "ENV2 -> PWM",
    "LFO1 -> PWM",
    "LFO2 -> PWM",
    "ENV1 -> Freq + PWM",
    "ENV2 -> Freq + PWM",
    "LFO1 -> Freq + PWM",
    "LFO2 -> Freq + PWM",
    "ENV1 -> FM",
    "ENV2 -> FM",
    "LFO1 -> FM",
    "LFO2 -> FM",
    "ENV1 -> Freq + FM",
    "ENV2 -> Freq + FM",
    "LFO1 -> Freq + FM",
    "LFO2 -> Freq + FM",
    "ENV1 -> PWM + FM",
    "ENV2 -> PWM + FM",
    "LFO1 -> PWM + FM",
    "LFO2 -> PWM + FM",
    "ENV1 -> Freq + PWM + FM",
    "ENV2 -> Freq + PWM + FM",
    "LFO1 -> Freq + PWM + FM",
    "LFO2 -> Freq + PWM + FM",
};
static_assert(std::size(kOscillatorConnectionLongTexts) ==
              Param::describe(Param::Osc2ModAConnection).choices);

// Four types of four entries each, so index / 4 gives the type. Low and high pass use the
// remainder for four slopes. The band types have only two slopes, each filling two neighbouring
// indices: 8 and 9 both read "BP12". The 16 indices thus show 12 different texts, and a text alone
// can't be turned back into one index.
constexpr const char* kFilterTypeShortTexts[] = {
    "LP6",  "LP12", "LP18", "LP24", "HP6",  "HP12", "HP18", "HP24",
    "BP12", "BP12", "BP24", "BP24", "BR12", "BR12", "BR24", "BR24",
};
static_assert(std::size(kFilterTypeShortTexts) == Param::describe(Param::FilterType).choices);

// For the band types the slope is written as the total with its two halves in brackets, as in
// 24(12+12). The repeated pairs stand at the same indices as in the short table.
constexpr const char* kFilterTypeLongTexts[] = {
    "Lowpass 6dB/Oct",
    "Lowpass 12dB/Oct",
    "Lowpass 18dB/Oct",
    "Lowpass 24dB/Oct",
    "Highpass 6dB/Oct",
    "Highpass 12dB/Oct",
    "Highpass 18dB/Oct",
    "Highpass 24dB/Oct",
    "Band Pass 12(6+6)dB/Oct",
    "Band Pass 12(6+6)dB/Oct",
    "Band Pass 24(12+12)dB/Oct",
    "Band Pass 24(12+12)dB/Oct",
    "Band Reject 12(6+6)dB/Oct",
    "Band Reject 12(6+6)dB/Oct",
    "Band Reject 24(12+12)dB/Oct",
    "Band Reject 24(12+12)dB/Oct",
};
static_assert(std::size(kFilterTypeLongTexts) == Param::describe(Param::FilterType).choices);

// Three choices split the range into thirds: 0.3 gives 0.9 and so index 0, 0.5 gives 1.5 and so 1,
// and 0.7 gives 2.1 and so 2.
constexpr const char* kSaturationCurveShortTexts[] = {
    "Hard",
    "Mid",
    "Soft",
};
static_assert(std::size(kSaturationCurveShortTexts) ==
              Param::describe(Param::FilterSaturationCurve).choices);

constexpr const char* kSaturationCurveLongTexts[] = {
    "Hard Clip",
    "Middle Clip",
    "Soft Clip",
};
static_assert(std::size(kSaturationCurveLongTexts) ==
              Param::describe(Param::FilterSaturationCurve).choices);

// Packed like the oscillator connections but with two target bits: the low two bits are the
// source, 4 adds F and 8 adds R. Index 13 = 8 + 4 + 1 is "E2->FR". Bit 8 means resonance here and
// W in the oscillator table, so the two tables can't stand in for each other.
constexpr const char* kFilterConnectionShortTexts[] = {
    "E1->N", "E2->N", "L1->N", "L2->N", "E1->F",  "E2->F",  "L1->F",  "L2->F",
    "E1->R", "E2->R", "L1->R", "L2->R", "E1->FR", "E2->FR", "L1->FR", "L2->FR",
};
static_assert(std::size(kFilterConnectionShortTexts) ==
              Param::describe(Param::FilterModAConnection).choices);

constexpr const char* kFilterConnectionLongTexts[] = {
    "ENV1 -> (none)",      "ENV2 -> (none)",      "LFO1 -> (none)",      "LFO2 -> (none)",
    "ENV1 -> Frequency",   "ENV2 -> Frequency",   "LFO1 -> Frequency",   "LFO2 -> Frequency",
    "ENV1 -> Resonance",   "ENV2 -> Resonance",   "LFO1 -> Resonance",   "LFO2 -> Resonance",
    "ENV1 -> Freq + Reso", "ENV2 -> Freq + Reso", "LFO1 -> Freq + Reso", "LFO2 -> Freq + Reso",
};
static_assert(std::size(kFilterConnectionLongTexts) ==
              Param::describe(Param::FilterModAConnection).choices);

// Each entry names a pair, not a route: bit 0 picks the envelope and bit 1 the LFO. Index 2 is
// thus envelope 1 with LFO 2, "E1/L2".
constexpr const char* kAmplifierConnectionShortTexts[] = {
    "E1/L1",
    "E2/L1",
    "E1/L2",
    "E2/L2",
};
static_assert(std::size(kAmplifierConnectionShortTexts) ==
              Param::describe(Param::AmpModConnection).choices);

constexpr const char* kAmplifierConnectionLongTexts[] = {
    "ENV1 / LFO1",
    "ENV2 / LFO1",
    "ENV1 / LFO2",
    "ENV2 / LFO2",
};
static_assert(std::size(kAmplifierConnectionLongTexts) ==
              Param::describe(Param::AmpModConnection).choices);

// The digit shown is the index plus one, so index 0 reads "1".
constexpr const char* kAttackCurveShortTexts[] = {
    "1",
    "2",
    "3",
};
static_assert(std::size(kAttackCurveShortTexts) == Param::describe(Param::Env1AttackCurve).choices);

constexpr const char* kAttackCurveLongTexts[] = {
    "1 (Fast)",
    "2 (Linear)",
    "3 (Slow)",
};
static_assert(std::size(kAttackCurveLongTexts) == Param::describe(Param::Env1AttackCurve).choices);

// The short texts equal those of the attack curve, but the digits stand for other shapes: 1 is
// fast for attack and linear for decay, as the long tables show. Keep the two pairs separate even
// though the short halves match.
constexpr const char* kDecayCurveShortTexts[] = {
    "1",
    "2",
    "3",
};
static_assert(std::size(kDecayCurveShortTexts) == Param::describe(Param::Env1DecayCurve).choices);

constexpr const char* kDecayCurveLongTexts[] = {
    "1 (Linear)",
    "2 (Middle)",
    "3 (Fast)",
};
static_assert(std::size(kDecayCurveLongTexts) == Param::describe(Param::Env1DecayCurve).choices);

// The index is a bit mask of the waveforms that are mixed, and each bit owns one character
// position: 1 is s (sine), 2 T (triangle), 4 S (sawtooth), 8 q (square), 16 H (sample and hold)
// and 32 R (random). Index 41 = 32 + 8 + 1 gives "s--q-R". Case matters, since s and S are
// different waves. Unset bits show a dash, so each text is six characters long.
constexpr const char* kLfoWaveformShortTexts[] = {
    "------", "s-----", "-T----", "sT----", "--S---", "s-S---", "-TS---", "sTS---",
    "---q--", "s--q--", "-T-q--", "sT-q--", "--Sq--", "s-Sq--", "-TSq--", "sTSq--",
    "----H-", "s---H-", "-T--H-", "sT--H-", "--S-H-", "s-S-H-", "-TS-H-", "sTS-H-",
    "---qH-", "s--qH-", "-T-qH-", "sT-qH-", "--SqH-", "s-SqH-", "-TSqH-", "sTSqH-",
    "-----R", "s----R", "-T---R", "sT---R", "--S--R", "s-S--R", "-TS--R", "sTS--R",
    "---q-R", "s--q-R", "-T-q-R", "sT-q-R", "--Sq-R", "s-Sq-R", "-TSq-R", "sTSq-R",
    "----HR", "s---HR", "-T--HR", "sT--HR", "--S-HR", "s-S-HR", "-TS-HR", "sTS-HR",
    "---qHR", "s--qHR", "-T-qHR", "sT-qHR", "--SqHR", "s-SqHR", "-TSqHR", "sTSqHR",
};
static_assert(std::size(kLfoWaveformShortTexts) == Param::describe(Param::Lfo1Waveform).choices);

// The same mask in words, with waves listed from the lowest bit up: index 41 is "Sin + Sqr + Rnd".
// Names are shortened and spaces dropped as more waves join, so a wave has no single spelling
// here. Don't search these texts for a wave; test the bit in the index.
constexpr const char* kLfoWaveformLongTexts[] = {
    "(none)",
    "Sine",
    "Triangle",
    "Sine + Triangle",
    "Sawtooth",
    "Sine + Sawtooth",
    "Triangle + Sawtooth",
    "Sin + Tri + Saw",
    "Square",
    "Sine + Square",
    "Triangle + Square",
    "Sin + Tri + Sqr",
    "Sawtooth + Square",
    "Sin + Saw + Sqr",
    "Tri + Saw + Sqr",
    "Sin + Tri + Saw + Sqr",
    "Sample&Hold",
    "Sine + Sample&Hold",
    "Triangle + Sample&Hold",
    "Sin + Tri + S&H",
    "Sawtooth + Sample&Hold",
    "Sin + Saw + S&H",
    "Tri + Saw + S&H",
    "Sin + Tri + Saw + S&H",
    "Square + Sample&Hold",
    "Sin + Sqr + S&H",
    "Tri + Sqr + S&H",
    "Sin + Tri + Sqr + S&H",
    "Saw + Sqr + S&H",
    "Sin + Saw + Sqr + S&H",
    "Tri + Saw + Sqr + S&H",
    "Sin+Tri+Saw+Sqr+S&H",
    "Random",
    "Sine + Random",
    "Triangle + Random",
    "Sin + Tri + Rnd",
    "Sawtooth + Random",
    "Sin + Saw + Rnd",
    "Tri + Saw + Rnd",
    "Sin + Tri + Saw + Rnd",
    "Square + Random",
    "Sin + Sqr + Rnd",
    "Tri + Sqr + Rnd",
    "Sin + Tri + Sqr + Rnd",
    "Saw + Sqr + Rnd",
    "Sin + Saw + Sqr + Rnd",
    "Tri + Saw + Sqr + Rnd",
    "Sin+Tri+Saw+Sqr+Rnd",
    "Sample&Hold + Random",
    "Sin + S&H + Rnd",
    "Tri + S&H + Rnd",
    "Sin + Tri + S&H + Rnd",
    "Saw + S&H + Rnd",
    "Sin + Saw + S&H + Rnd",
    "Tri + Saw + S&H + Rnd",
    "Sin+Tri+Saw+S&H+Rnd",
    "Sqr + S&H + Rnd",
    "Sin + Sqr + S&H + Rnd",
    "Tri + Sqr + S&H + Rnd",
    "Sin+Tri+Sqr+S&H+Rnd",
    "Saw + Sqr + S&H + Rnd",
    "Sin+Saw+Sqr+S&H+Rnd",
    "Tri+Saw+Sqr+S&H+Rnd",
    "Sin+Tri+Saw+Sqr+S&H+Rnd",
};
static_assert(std::size(kLfoWaveformLongTexts) == Param::describe(Param::Lfo1Waveform).choices);

constexpr const char* kFeedbackConnectionShortTexts[] = {
    "Para",
    "Cross",
};
static_assert(std::size(kFeedbackConnectionShortTexts) ==
              Param::describe(Param::EffectFeedbackConnection).choices);

constexpr const char* kFeedbackConnectionLongTexts[] = {
    "Parallel",
    "L/R Cross",
};
static_assert(std::size(kFeedbackConnectionLongTexts) ==
              Param::describe(Param::EffectFeedbackConnection).choices);

// Index 0 is no source, 1..127 are the controllers, and 128..137 are the envelopes, LFOs, key,
// velocity, bend, the two aftertouch kinds and the constant. The constant must stay last, because
// the velocity-sensitivity source uses this list without its final entry: a value of 1.0 ends at
// index 137 with 138 choices but at 136, "PolyAT", with 137.
constexpr const char* kModulationSourceShortTexts[] = {
    "-",      "ctl1",   "ctl2",   "ctl3",   "ctl4",   "ctl5",   "ctl6",   "ctl7",   "ctl8",
    "ctl9",   "ctl10",  "ctl11",  "ctl12",  "ctl13",  "ctl14",  "ctl15",  "ctl16",  "ctl17",
    "ctl18",  "ctl19",  "ctl20",  "ctl21",  "ctl22",  "ctl23",  "ctl24",  "ctl25",  "ctl26",
    "ctl27",  "ctl28",  "ctl29",  "ctl30",  "ctl31",  "ctl32",  "ctl33",  "ctl34",  "ctl35",
    "ctl36",  "ctl37",  "ctl38",  "ctl39",  "ctl40",  "ctl41",  "ctl42",  "ctl43",  "ctl44",
    "ctl45",  "ctl46",  "ctl47",  "ctl48",  "ctl49",  "ctl50",  "ctl51",  "ctl52",  "ctl53",
    "ctl54",  "ctl55",  "ctl56",  "ctl57",  "ctl58",  "ctl59",  "ctl60",  "ctl61",  "ctl62",
    "ctl63",  "ctl65",  "ctl65",  "ctl66",  "ctl67",  "ctl68",  "ctl69",  "ctl70",  "ctl71",
    "ctl72",  "ctl73",  "ctl74",  "ctl75",  "ctl76",  "ctl77",  "ctl78",  "ctl79",  "ctl80",
    "ctl81",  "ctl82",  "ctl83",  "ctl84",  "ctl85",  "ctl86",  "ctl87",  "ctl88",  "ctl89",
    "ctl90",  "ctl91",  "ctl92",  "ctl93",  "ctl94",  "ctl95",  "ctl96",  "ctl97",  "ctl98",
    "ctl99",  "ctl100", "ctl101", "ctl102", "ctl103", "ctl104", "ctl105", "ctl106", "ctl107",
    "ctl108", "ctl109", "ctl110", "ctl111", "ctl112", "ctl113", "ctl114", "ctl115", "ctl116",
    "ctl117", "ctl118", "ctl119", "ctl121", "ctl121", "ctl122", "ctl124", "ctl124", "ctl125",
    "ctl126", "ctl127", "ENV1",   "ENV2",   "LFO1",   "LFO2",   "Key",    "Vel",    "Bend",
    "Ch.AT",  "PolyAT", "Const.",
};
// Compared with the shared constant and not with a parameter's description, since the list serves
// parameters with two different choice counts.
static_assert(std::size(kModulationSourceShortTexts) == Param::kModSourceChoices);

// Entry 0 uses the shared kNotAssignedName constant, as the destination and controller long tables
// do, so the "no assignment" text is the same in all three.
constexpr const char* kModulationSourceLongTexts[] = {
    kNotAssignedName,
    "Control 1",
    "Control 2",
    "Control 3",
    "Control 4",
    "Control 5",
    "Control 6",
    "Control 7",
    "Control 8",
    "Control 9",
    "Control 10",
    "Control 11",
    "Control 12",
    "Control 13",
    "Control 14",
    "Control 15",
    "Control 16",
    "Control 17",
    "Control 18",
    "Control 19",
    "Control 20",
    "Control 21",
    "Control 22",
    "Control 23",
    "Control 24",
    "Control 25",
    "Control 26",
    "Control 27",
    "Control 28",
    "Control 29",
    "Control 30",
    "Control 31",
    "Control 32",
    "Control 33",
    "Control 34",
    "Control 35",
    "Control 36",
    "Control 37",
    "Control 38",
    "Control 39",
    "Control 40",
    "Control 41",
    "Control 42",
    "Control 43",
    "Control 44",
    "Control 45",
    "Control 46",
    "Control 47",
    "Control 48",
    "Control 49",
    "Control 50",
    "Control 51",
    "Control 52",
    "Control 53",
    "Control 54",
    "Control 55",
    "Control 56",
    "Control 57",
    "Control 58",
    "Control 59",
    "Control 60",
    "Control 61",
    "Control 62",
    "Control 63",
    "Control 65",
    "Control 65",
    "Control 66",
    "Control 67",
    "Control 68",
    "Control 69",
    "Control 70",
    "Control 71",
    "Control 72",
    "Control 73",
    "Control 74",
    "Control 75",
    "Control 76",
    "Control 77",
    "Control 78",
    "Control 79",
    "Control 80",
    "Control 81",
    "Control 82",
    "Control 83",
    "Control 84",
    "Control 85",
    "Control 86",
    "Control 87",
    "Control 88",
    "Control 89",
    "Control 90",
    "Control 91",
    "Control 92",
    "Control 93",
    "Control 94",
    "Control 95",
    "Control 96",
    "Control 97",
    "Control 98",
    "Control 99",
    "Control 100",
    "Control 101",
    "Control 102",
    "Control 103",
    "Control 104",
    "Control 105",
    "Control 106",
    "Control 107",
    "Control 108",
    "Control 109",
    "Control 110",
    "Control 111",
    "Control 112",
    "Control 113",
    "Control 114",
    "Control 115",
    "Control 116",
    "Control 117",
    "Control 118",
    "Control 119",
    "Control 121",
    "Control 121",
    "Control 122",
    "Control 124",
    "Control 124",
    "Control 125",
    "Control 126",
    "Control 127",
    "ENV1",
    "ENV2",
    "LFO1",
    "LFO2",
    "Key",
    "Velocity",
    "Pitch Bend",
    "Channel Aftertouch",
    "Polyphonic Aftertouch",
    "Constant",
};
static_assert(std::size(kModulationSourceLongTexts) == Param::kModSourceChoices);

// Index 0 is no destination. The rest are grouped by section: oscillators 1..5, mixer 6..9, filter
// 10..12, amplifier 13, envelopes 14..21 and LFOs 22..25. A value of 0.5 gives 26 x 0.5 = 13,
// "Amp".
constexpr const char* kModulationDestinationShortTexts[] = {
    "-",     "PW1",   "Pitch1", "FM2",   "PW2",    "Pitch2", "Mix1",   "Mix2",   "MixR",
    "MixN",  "FiltS", "FiltF",  "FiltR", "Amp",    "ENV1A",  "ENV1D",  "ENV1S",  "ENV1R",
    "ENV2A", "ENV2D", "ENV2S",  "ENV2R", "LFO1Sp", "LFO1Ph", "LFO2Sp", "LFO2Ph",
};
static_assert(std::size(kModulationDestinationShortTexts) == Param::kModDestinationChoices);

constexpr const char* kModulationDestinationLongTexts[] = {
    kNotAssignedName,      "OSC1 Pulse Width",  "OSC1 Pitch",       "OSC2 FM",
    "OSC2 Pulse Width",    "OSC2 Pitch",        "Mixer OSC1 Level", "Mixer OSC2 Level",
    "Mixer RingMod Level", "Mixer Noise Level", "Saturaiton Level", "Filter Frequency",
    "Filter Resonance",    "Amplifier",         "ENV1 Attack",      "ENV1 Decay",
    "ENV1 Sustain",        "ENV1 Release",      "ENV2 Attack",      "ENV2 Decay",
    "ENV2 Sustain",        "ENV2 Release",      "LFO1 Speed",       "LFO1 Phase",
    "LFO2 Speed",          "LFO2 Phase",
};
static_assert(std::size(kModulationDestinationLongTexts) == Param::kModDestinationChoices);

// The text equals the index, 0..24. A value of 0.5 gives 25 x 0.5 = 12.5, cut to 12.
constexpr const char* kBendRangeShortTexts[] = {
    "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11", "12",
    "13", "14", "15", "16", "17", "18", "19", "20", "21", "22", "23", "24",
};
static_assert(std::size(kBendRangeShortTexts) == Param::describe(Param::PitchBendRange).choices);

constexpr const char* kBendRangeLongTexts[] = {
    "0 (disabled)", "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11", "12",
    "13",           "14", "15", "16", "17", "18", "19", "20", "21", "22", "23", "24",
};
static_assert(std::size(kBendRangeLongTexts) == Param::describe(Param::PitchBendRange).choices);

// OMNI takes index 0, so indices 1..16 equal the channel numbers as shown. Code that counts
// channels from 0 has to subtract one after ruling out OMNI.
constexpr const char* kMidiChannelNameTexts[] = {
    "OMNI", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16",
};
static_assert(std::size(kMidiChannelNameTexts) == Param::describe(Param::MidiChannel).choices);

// Shares 0 for none and 1..127 for controllers with the modulation sources, but parts from them at
// 128, which is "learn" here and "ENV1" there. The two lists are therefore not interchangeable. A
// value of 1.0 gives 129, which quantize limits to 128, so the top of the range selects learn.
constexpr const char* kControllerShortTexts[] = {
    "-",   "1",   "2",   "3",   "4",   "5",   "6",   "7",   "8",   "9",   "10",  "11",    "12",
    "13",  "14",  "15",  "16",  "17",  "18",  "19",  "20",  "21",  "22",  "23",  "24",    "25",
    "26",  "27",  "28",  "29",  "30",  "31",  "32",  "33",  "34",  "35",  "36",  "37",    "38",
    "39",  "40",  "41",  "42",  "43",  "44",  "45",  "46",  "47",  "48",  "49",  "50",    "51",
    "52",  "53",  "54",  "55",  "56",  "57",  "58",  "59",  "60",  "61",  "62",  "63",    "65",
    "65",  "66",  "67",  "68",  "69",  "70",  "71",  "72",  "73",  "74",  "75",  "76",    "77",
    "78",  "79",  "80",  "81",  "82",  "83",  "84",  "85",  "86",  "87",  "88",  "89",    "90",
    "91",  "92",  "93",  "94",  "95",  "96",  "97",  "98",  "99",  "100", "101", "102",   "103",
    "104", "105", "106", "107", "108", "109", "110", "111", "112", "113", "114", "115",   "116",
    "117", "118", "119", "121", "121", "122", "124", "124", "125", "126", "127", "learn",
};
static_assert(std::size(kControllerShortTexts) == Param::kMapControlChoices);

// Entries 33..63 name the controller whose low part they carry, which is their own number less 32:
// 63 is "#31 LSB". Entry 32 is the bank's low part.
constexpr const char* kControllerLongTexts[] = {
    kNotAssignedName,
    "1 (Modulation)",
    "2 (Breath)",
    "3",
    "4 (Foot Ctl.)",
    "5 (Portamento)",
    "6 (Data Entry)",
    "7 (Volume)",
    "8 (Balance)",
    "9",
    "10 (Pan)",
    "11 (Expression)",
    "12 (Effect 1)",
    "13 (Effect 2)",
    "14",
    "15",
    "16 (General #1)",
    "17 (General #2)",
    "18 (General #3)",
    "19 (General #4)",
    "20",
    "21",
    "22",
    "23",
    "24",
    "25",
    "26",
    "27",
    "28",
    "29",
    "30",
    "31",
    "32 (Bank LSB)",
    "33 (#1 LSB)",
    "34 (#2 LSB)",
    "35 (#3 LSB)",
    "36 (#4 LSB)",
    "37 (#5 LSB)",
    "38 (#6 LSB)",
    "39 (#7 LSB)",
    "40 (#8 LSB)",
    "41 (#9 LSB)",
    "42 (#10 LSB)",
    "43 (#11 LSB)",
    "44 (#12 LSB)",
    "45 (#13 LSB)",
    "46 (#14 LSB)",
    "47 (#15 LSB)",
    "48 (#16 LSB)",
    "49 (#17 LSB)",
    "50 (#18 LSB)",
    "51 (#19 LSB)",
    "52 (#20 LSB)",
    "53 (#21 LSB)",
    "54 (#22 LSB)",
    "55 (#23 LSB)",
    "56 (#24 LSB)",
    "57 (#25 LSB)",
    "58 (#26 LSB)",
    "59 (#27 LSB)",
    "60 (#28 LSB)",
    "61 (#29 LSB)",
    "62 (#30 LSB)",
    "63 (#31 LSB)",
    "65 (Portamento)",
    "65 (Portamento)",
    "66 (Sostenuto)",
    "67 (Soft Pedal)",
    "68 (Legato)",
    "69 (Hold 2)",
    "70 (Variation)",
    "71 (Timbre)",
    "72 (Release)",
    "73 (Attack)",
    "74 (Brightness)",
    "75",
    "76",
    "77",
    "78",
    "79",
    "80 (General #5)",
    "81 (General #6)",
    "82 (General #7)",
    "83 (General #8)",
    "84",
    "85",
    "86",
    "87",
    "88",
    "89",
    "90",
    "91 (Effect 1)",
    "92 (Effect 2)",
    "93 (Effect 3)",
    "94 (Effect 4)",
    "95 (Effect 5)",
    "96 (Data +1)",
    "97 (Data -1)",
    "98 (NRP LSB)",
    "99 (NRP MSB)",
    "100 (RP LSB)",
    "101 (RP MSB)",
    "102",
    "103",
    "104",
    "105",
    "106",
    "107",
    "108",
    "109",
    "110",
    "111",
    "112",
    "113",
    "114",
    "115",
    "116",
    "117",
    "118",
    "119",
    "121 (Reset Ctl.)",
    "121 (Reset Ctl.)",
    "122 (Local Ctl.)",
    "124 (Omni Off)",
    "124 (Omni Off)",
    "125 (Omni On)",
    "126 (Mono On)",
    "127 (Poly On)",
    "Learn...",
};
static_assert(std::size(kControllerLongTexts) == Param::kMapControlChoices);

// Three bits, each with its own place in the text: bit 0 picks P or M (poly or mono), bit 1 adds
// Tr (trigger) and bit 2 adds Te (tempo sync). Index 6 = 4 + 2 is "P.TrTe".
constexpr const char* kLfoModeShortTexts[] = {
    "P.....", "M.....", "P.Tr..", "M.Tr..", "P...Te", "M...Te", "P.TrTe", "M.TrTe",
};
static_assert(std::size(kLfoModeShortTexts) == Param::describe(Param::Lfo1Mode).choices);

constexpr const char* kLfoModeLongTexts[] = {
    "Poly",
    "Mono",
    "Poly / Trigger",
    "Mono / Trigger",
    "Poly / Tempo Sync",
    "Mono / Tempo Sync",
    "Poly / Trigger / Tempo Sync",
    "Mono / Trigger / Tempo Sync",
};
static_assert(std::size(kLfoModeLongTexts) == Param::describe(Param::Lfo1Mode).choices);

// Wording for the same eight modes when no tempo is available. It keeps the length and order of
// the normal mode table, so an index fits either one. The tempo field reads ** in each entry,
// which makes index 4 look like index 0, 5 like 1, and so on; only the long form tells them apart.
constexpr const char* kLfoModeNoTempoShortTexts[] = {
    "P...**", "M...**", "P.Tr**", "M.Tr**", "P...**", "M...**", "P.Tr**", "M.Tr**",
};
static_assert(std::size(kLfoModeNoTempoShortTexts) == Param::describe(Param::Lfo1Mode).choices);

// Entries 0..3 match the normal long texts, since those modes need no tempo. In 4..7 the tempo
// part is replaced by a notice, so the stored sync bit stays visible.
constexpr const char* kLfoModeNoTempoLongTexts[] = {
    "Poly",
    "Mono",
    "Poly / Trigger",
    "Mono / Trigger",
    "Poly/[tempo not available]",
    "Mono/[tempo not available]",
    "Poly/Trig/[not available]",
    "Mono/Trig/[not available]",
};
static_assert(std::size(kLfoModeNoTempoLongTexts) == Param::describe(Param::Lfo1Mode).choices);

// Falls from 16 to 1/64 in groups of three: index 3k is 16 / 2^k, and the next two are 3/4 and 2/3
// of it. For k = 4 that gives 1, 3/4 and 2/3 at indices 12, 13 and 14. The order is by size, so a
// new ratio can't simply be appended.
constexpr const char* kLfoSyncNameTexts[] = {
    "16",   "12",   "32/3", "8",    "6",    "16/3", "4",     "3",    "8/3",  "2",   "3/2",
    "4/3",  "1",    "3/4",  "2/3",  "1/2",  "3/8",  "1/3",   "1/4",  "3/16", "1/6", "1/8",
    "3/32", "1/12", "1/16", "3/64", "1/24", "1/32", "3/128", "1/48", "1/64",
};
// The expected length is a plain number here and for the delay texts, not a description's choice
// count. Changing the list means changing this number too, along with whatever else relies on 31
// entries.
static_assert(std::size(kLfoSyncNameTexts) == 31);

// Rises, unlike the LFO list: index 3k is 2^k / 64, followed by 4/3 and 3/2 of it, so k = 4 gives
// 1/4, 1/3 and 3/8 at 12, 13 and 14. It is the slow-to-fast LFO list read backwards from its end,
// entry i matching LFO entry 30 - i, and it stops at 2. An index from one list is wrong in the
// other.
constexpr const char* kDelaySyncShortTexts[] = {
    "1/64", "1/48", "3/128", "1/32", "1/24", "3/64", "1/16", "1/12", "3/32", "1/8", "1/6",
    "3/16", "1/4",  "1/3",   "3/8",  "1/2",  "2/3",  "3/4",  "1",    "4/3",  "3/2", "2",
};
static_assert(std::size(kDelaySyncShortTexts) == 22);

// Each entry carries the two-second limit, whatever its ratio, because these texts are fixed and
// can't depend on the current tempo.
constexpr const char* kDelaySyncLongTexts[] = {
    "1/64 [limited up to 2sec]", "1/48 [limited up to 2sec]", "3/128 [limited up to 2sec]",
    "1/32 [limited up to 2sec]", "1/24 [limited up to 2sec]", "3/64 [limited up to 2sec]",
    "1/16 [limited up to 2sec]", "1/12 [limited up to 2sec]", "3/32 [limited up to 2sec]",
    "1/8 [limited up to 2sec]",  "1/6 [limited up to 2sec]",  "3/16 [limited up to 2sec]",
    "1/4 [limited up to 2sec]",  "1/3 [limited up to 2sec]",  "3/8 [limited up to 2sec]",
    "1/2 [limited up to 2sec]",  "2/3 [limited up to 2sec]",  "3/4 [limited up to 2sec]",
    "1 [limited up to 2sec]",    "4/3 [limited up to 2sec]",  "3/2 [limited up to 2sec]",
    "2 [limited up to 2sec]",
};
static_assert(std::size(kDelaySyncLongTexts) == 22);

// A list of both forms, with their common length as its count.
template <int count>
constexpr NameList listOf(const char* const (&shortNames)[count],
                          const char* const (&longNames)[count]) {
    // Both arrays must deduce the same count, so a short and a long table of different lengths
    // fail to compile as a pair. The tables have static storage, so a pointer to them stays valid
    // for the whole run.
    return NameList{shortNames, longNames, count};
}

}  // namespace

// Passing one table twice gives both forms the same text. constinit makes the compiler reject an
// initializer that would run at startup, so these lists are ready even for the constructors of
// global objects in other source files.
constinit const NameList kOnOffNames = listOf(kOnOffNameTexts, kOnOffNameTexts);
constinit const NameList kBypassNames = listOf(kBypassNameTexts, kBypassNameTexts);
constinit const NameList kWaveformNames = listOf(kWaveformShortTexts, kWaveformLongTexts);
constinit const NameList kOscillatorConnectionNames =
    listOf(kOscillatorConnectionShortTexts, kOscillatorConnectionLongTexts);
constinit const NameList kFilterTypeNames = listOf(kFilterTypeShortTexts, kFilterTypeLongTexts);
constinit const NameList kSaturationCurveNames =
    listOf(kSaturationCurveShortTexts, kSaturationCurveLongTexts);
constinit const NameList kFilterConnectionNames =
    listOf(kFilterConnectionShortTexts, kFilterConnectionLongTexts);
constinit const NameList kAmplifierConnectionNames =
    listOf(kAmplifierConnectionShortTexts, kAmplifierConnectionLongTexts);
constinit const NameList kAttackCurveNames = listOf(kAttackCurveShortTexts, kAttackCurveLongTexts);
constinit const NameList kDecayCurveNames = listOf(kDecayCurveShortTexts, kDecayCurveLongTexts);
constinit const NameList kLfoWaveformNames = listOf(kLfoWaveformShortTexts, kLfoWaveformLongTexts);
constinit const NameList kFeedbackConnectionNames =
    listOf(kFeedbackConnectionShortTexts, kFeedbackConnectionLongTexts);
// This list counts 138 entries, one more than kModSensSourceChoices. A sensitivity source has to
// be quantized with its own count: 0.5 gives 69 with 138 choices but 68 with 137.
constinit const NameList kModulationSourceNames =
    listOf(kModulationSourceShortTexts, kModulationSourceLongTexts);
constinit const NameList kModulationDestinationNames =
    listOf(kModulationDestinationShortTexts, kModulationDestinationLongTexts);
constinit const NameList kBendRangeNames = listOf(kBendRangeShortTexts, kBendRangeLongTexts);
constinit const NameList kMidiChannelNames = listOf(kMidiChannelNameTexts, kMidiChannelNameTexts);
constinit const NameList kControllerNames = listOf(kControllerShortTexts, kControllerLongTexts);
constinit const NameList kLfoModeNames = listOf(kLfoModeShortTexts, kLfoModeLongTexts);
// Meant to be swapped with kLfoModeNames under an unchanged index; the choice between them is made
// by the caller.
constinit const NameList kLfoModeNoTempoNames =
    listOf(kLfoModeNoTempoShortTexts, kLfoModeNoTempoLongTexts);
constinit const NameList kLfoSyncNames = listOf(kLfoSyncNameTexts, kLfoSyncNameTexts);
// The long form adds the limit notice, so it is the short form that holds the bare ratio.
constinit const NameList kDelaySyncNames = listOf(kDelaySyncShortTexts, kDelaySyncLongTexts);
