#include "editor/MenuTables.h"

#include <array>
#include <initializer_list>

#include "plugin/parameters/ParameterId.h"
#include "plugin/parameters/ParameterTable.h"

namespace {

constexpr int16_t separator = -1;
constexpr int controllerCount = 127;
// Controllers without a row of their own (their names are those of the next
// number, and they show as the next number's row).
constexpr bool hasOwnRow(int controller) {
    return controller != 64 && controller != 120 && controller != 123;
}

const char* const notAssigned = "(not assigned)";
const char* const noChoiceText = "- - -";

template <std::size_t Rows>
struct RowTable {
    std::array<int16_t, Rows> rows{};
    std::size_t size = 0;
    constexpr void add(std::initializer_list<int> options) {
        for (int option : options) {
            rows[size++] = static_cast<int16_t>(option);
        }
    }
    constexpr void addControllers() {
        for (int c = 1; c <= controllerCount; ++c) {
            if (hasOwnRow(c)) {
                rows[size++] = static_cast<int16_t>(c);
            }
        }
    }
};

// Each option to its row; fallback gives the option whose row an option
// without a row of its own takes (-1: row 0).
template <std::size_t Options, std::size_t Rows>
constexpr std::array<int16_t, Options> reverseOf(const std::array<int16_t, Rows>& rows,
                                                 int (*fallback)(int)) {
    std::array<int16_t, Options> reverse{};
    for (auto& row : reverse) row = -1;
    for (std::size_t r = 0; r < Rows; ++r) {
        if (rows[r] >= 0) reverse[static_cast<std::size_t>(rows[r])] = static_cast<int16_t>(r);
    }
    for (std::size_t o = 0; o < Options; ++o) {
        if (reverse[o] < 0) {
            const int other = fallback(static_cast<int>(o));
            reverse[o] = other >= 0 ? reverse[static_cast<std::size_t>(other)] : int16_t{0};
        }
    }
    return reverse;
}

constexpr int nextController(int option) { return option + 1; }
constexpr int rowZero(int) { return -1; }

// ------------------------------------------------------------ texts by number

struct NumberedText {
    char text[16];
};

template <std::size_t N>
struct NumberedTexts {
    std::array<NumberedText, N> texts{};
    constexpr NumberedTexts(const char* prefix, bool nextForMissing) {
        for (std::size_t i = 0; i < N; ++i) {
            int number = static_cast<int>(i);
            if (nextForMissing && number > 0 && !hasOwnRow(number)) ++number;
            std::size_t at = 0;
            for (const char* p = prefix; *p; ++p) texts[i].text[at++] = *p;
            char digits[4] = {};
            int count = 0;
            do {
                digits[count++] = static_cast<char>('0' + number % 10);
                number /= 10;
            } while (number > 0);
            while (count > 0) texts[i].text[at++] = digits[--count];
            texts[i].text[at] = 0;
        }
    }
};

// "Control 1" to "Control 127" (64, 120 and 123 named as the next number).
constexpr NumberedTexts<128> controlNames("Control ", true);
// "Ctl 1" to "Ctl 127" for the sens-assign menu's closed texts.
constexpr NumberedTexts<128> ctlTexts("Ctl ", false);

// ------------------------------------------------------------ modulation sources

constexpr int firstNamedSource = 128;
const char* const sourceNames[] = {"ENV1",
                                   "ENV2",
                                   "LFO1",
                                   "LFO2",
                                   "Key",
                                   "Velocity",
                                   "Pitch Bend",
                                   "Channel Aftertouch",
                                   "Polyphonic Aftertouch",
                                   "Constant"};

const char* sourceName(int option) {
    if (option <= 0) return notAssigned;
    if (option < firstNamedSource) return controlNames.texts[static_cast<std::size_t>(option)].text;
    return sourceNames[option - firstNamedSource];
}

constexpr auto modSourceRows = [] {
    RowTable<139> t;
    t.add({0, separator, 128, 129, 130, 131, separator, 132, 133, 134, 135, 136, separator, 137,
           separator});
    t.addControllers();
    return t;
}();
static_assert(modSourceRows.size == 139);
constexpr auto modSourceReverse = reverseOf<138>(modSourceRows.rows, nextController);

const char* const sourceShortTexts[] = {"ENV1",      "ENV2",     "LFO1",       "LFO2",
                                        "Key",       "Velocity", "Pitch Bend", "Chan. A.T.",
                                        "Poly A.T.", "Constant"};

const char* modSourceDrawText(int row) {
    const int option = modSourceRows.rows[static_cast<std::size_t>(row)];
    if (option == 0) return noChoiceText;
    if (option < 0) return "";
    if (option >= firstNamedSource) return sourceShortTexts[option - firstNamedSource];
    return sourceName(option);
}

// ------------------------------------------------------------ sens assign

constexpr auto sensAssignRows = [] {
    RowTable<137> t;
    t.add({0, separator, 128, 129, 130, 131, separator, 132, 133, 134, 135, 136, separator});
    t.addControllers();
    return t;
}();
static_assert(sensAssignRows.size == 137);
constexpr auto sensAssignReverse = reverseOf<137>(sensAssignRows.rows, nextController);

const char* const sensShortTexts[] = {"ENV1",     "ENV2", "LFO1",     "LFO2",     "Key",
                                      "Velocity", "Bend", "Ch. A.T.", "Poly A.T."};

const char* sensAssignDrawText(int row) {
    const int option = sensAssignRows.rows[static_cast<std::size_t>(row)];
    if (option == 0) return noChoiceText;
    if (option < 0) return "";
    if (option >= firstNamedSource) return sensShortTexts[option - firstNamedSource];
    return ctlTexts.texts[static_cast<std::size_t>(option)].text;
}

// ------------------------------------------------------------ destinations

const char* const destinationNames[] = {
    notAssigned,           "OSC1 Pulse Width",  "OSC1 Pitch",       "OSC2 FM",
    "OSC2 Pulse Width",    "OSC2 Pitch",        "Mixer OSC1 Level", "Mixer OSC2 Level",
    "Mixer RingMod Level", "Mixer Noise Level", "Saturaiton Level", "Filter Frequency",
    "Filter Resonance",    "Amplifier",         "ENV1 Attack",      "ENV1 Decay",
    "ENV1 Sustain",        "ENV1 Release",      "ENV2 Attack",      "ENV2 Decay",
    "ENV2 Sustain",        "ENV2 Release",      "LFO1 Speed",       "LFO1 Phase",
    "LFO2 Speed",          "LFO2 Phase"};
// By option: the closed menu's short text.
const char* const destinationShortTexts[] = {
    noChoiceText,   "OSC1 PWM",   "OSC1 Pitch", "OSC2 FM",     "OSC2 PWM",   "OSC2 Pitch",
    "Mixer OSC1",   "Mixer OSC2", "Mixer Ring", "Mixer Noise", "Saturaiton", "Filter Freq.",
    "Filter Reso.", "Amplifier",  "ENV1 Atack", "ENV1 Decay",  "ENV1 Sust.", "ENV1 Rel.",
    "ENV2 Attack",  "ENV2 Decay", "ENV2 Sust.", "ENV2 Rel.",   "LFO1 Speed", "LFO1 Phase",
    "LFO2 Speed",   "LFO2 Phase"};

constexpr auto modDestinationRows = [] {
    RowTable<35> t;
    t.add({0,         separator, 1,  2,  separator, 3,         4,  5,         separator, 6,  7,  8,
           9,         separator, 10, 11, 12,        separator, 13, separator, 14,        15, 16, 17,
           separator, 18,        19, 20, 21,        separator, 22, 23,        separator, 24, 25});
    return t;
}();
static_assert(modDestinationRows.size == 35);
constexpr auto modDestinationReverse = reverseOf<26>(modDestinationRows.rows, rowZero);

const char* destinationName(int option) { return destinationNames[option]; }

const char* modDestinationDrawText(int row) {
    const int option = modDestinationRows.rows[static_cast<std::size_t>(row)];
    return option < 0 ? "" : destinationShortTexts[option];
}

// ------------------------------------------------------------ controller map: control

constexpr int learnOption = 128;
const char* const controllerNames[] = {notAssigned,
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
                                       "Learn..."};
static_assert(std::size(controllerNames) == 129);

constexpr auto controllerRows = [] {
    RowTable<128> t;
    t.add({0, separator, learnOption, separator});
    t.addControllers();
    return t;
}();
static_assert(controllerRows.size == 128);
constexpr auto controllerReverse = reverseOf<129>(controllerRows.rows, nextController);

const char* controllerName(int option) { return controllerNames[option]; }

const char* controllerDrawText(int row) {
    const int option = controllerRows.rows[static_cast<std::size_t>(row)];
    if (option < 0) return "";
    return option == 0 ? noChoiceText : controllerNames[option];
}

// ------------------------------------------------------------ controller map: parameter

// Option 99 is no parameter; the options below it are parameters 0..98.
constexpr int noParameterOption = 99;

constexpr auto mappedParameterRows = [] {
    RowTable<111> t;
    t.add({noParameterOption, separator});
    auto run = [&t](int first, int last) {
        for (int p = first; p <= last; ++p) t.rows[t.size++] = static_cast<int16_t>(p);
        t.rows[t.size++] = separator;
    };
    run(Param::Osc1Waveform, Param::Osc1ModBVelocitySens);
    run(Param::Osc2Waveform, Param::Osc2ModBVelocitySens);
    run(Param::MixerOsc1Level, Param::NoiseColor);
    run(Param::FilterOn, Param::FilterModBVelocitySens);
    run(Param::AmpModConnection, Param::AmpVelocitySens);
    run(Param::Env1AttackTime, Param::Env1ReleaseTime);
    run(Param::Env2AttackTime, Param::Env2ReleaseTime);
    run(Param::Lfo1Waveform, Param::Lfo1Phase);
    run(Param::Lfo2Waveform, Param::Lfo2Phase);
    run(Param::EffectOn, Param::EffectModDepth);
    // Depth and sens of each route in turn.
    for (int route = 0; route < Param::kRouteCount; ++route) {
        t.rows[t.size++] = static_cast<int16_t>(Param::modDepth(route));
        t.rows[t.size++] = static_cast<int16_t>(Param::modSens(route));
    }
    t.rows[t.size++] = separator;
    // The voice settings after "Number of Voices", which has no row.
    for (int p = Param::Unison; p <= Param::OutputVolume; ++p) {
        t.rows[t.size++] = static_cast<int16_t>(p);
    }
    return t;
}();
static_assert(mappedParameterRows.size == 111);
constexpr auto mappedParameterReverse = reverseOf<100>(mappedParameterRows.rows, rowZero);

const char* mappedParameterName(int option) {
    return option == noParameterOption ? notAssigned : getParameterLongName(option);
}

const char* mappedParameterDrawText(int row) {
    const int option = mappedParameterRows.rows[static_cast<std::size_t>(row)];
    if (option < 0) return "";
    return option == noParameterOption ? noChoiceText : getParameterLongName(option);
}

constexpr CCoord routeMenuWidth = 65;
constexpr CCoord sensMenuWidth = 45;
constexpr CCoord controllerMenuWidth = 540 - 448;
constexpr CCoord parameterMenuWidth = 699 - 543;

}  // namespace

int MenuTable::rowOf(int option) const {
    return option >= 0 && option < optionCount ? optionRow[option] : 0;
}

int MenuTable::optionOf(int row) const { return row >= 0 && row < rowCount ? rowOption[row] : -1; }

const MenuTable modSourceMenuTable = {138,
                                      139,
                                      modSourceRows.rows.data(),
                                      modSourceReverse.data(),
                                      sourceName,
                                      modSourceDrawText,
                                      28,
                                      routeMenuWidth,
                                      kCenterText};
const MenuTable sensAssignMenuTable = {137,
                                       137,
                                       sensAssignRows.rows.data(),
                                       sensAssignReverse.data(),
                                       sourceName,
                                       sensAssignDrawText,
                                       28,
                                       sensMenuWidth,
                                       kCenterText};
const MenuTable modDestinationMenuTable = {26,
                                           35,
                                           modDestinationRows.rows.data(),
                                           modDestinationReverse.data(),
                                           destinationName,
                                           modDestinationDrawText,
                                           0,
                                           routeMenuWidth,
                                           kCenterText};
const MenuTable controllerMenuTable = {129,
                                       128,
                                       controllerRows.rows.data(),
                                       controllerReverse.data(),
                                       controllerName,
                                       controllerDrawText,
                                       32,
                                       controllerMenuWidth,
                                       kLeftText};
const MenuTable mappedParameterMenuTable = {100,
                                            111,
                                            mappedParameterRows.rows.data(),
                                            mappedParameterReverse.data(),
                                            mappedParameterName,
                                            mappedParameterDrawText,
                                            28,
                                            parameterMenuWidth,
                                            kLeftText};
