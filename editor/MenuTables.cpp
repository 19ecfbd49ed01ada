/*
 * Builds the row order of the five menus at compile time and derives the option-to-row arrays from
 * it, so the two directions cannot drift apart. A RowTable collects the option of each row, a
 * static_assert checks that it is full, and reverseOf() inverts it. The MenuTable objects at the
 * end join these arrays to a popup-name function and a closed-text function. Values reach a row
 * through rowOf(), and picks reach an option through optionOf(). The closed-text functions index
 * the row arrays unchecked, so their row must lie inside the table.
 */
#include "editor/MenuTables.h"

#include <array>
#include <initializer_list>

#include "plugin/parameters/ParameterId.h"
#include "plugin/parameters/ParameterTable.h"
#include "plugin/parameters/ValueNameLists.h"

namespace {

constexpr int16_t separator = -1;
constexpr int controllerCount = 127;
// Controllers without a row of their own (their names are those of the next
// number, and they show as the next number's row).
constexpr bool hasOwnRow(int controller) {
    // The number after each of these (65, 121, 124) must have a row, because nextController()
    // borrows it. With 64 and 65 both listed here, 64 would be left at -1.
    return controller != 64 && controller != 120 && controller != 123;
}

const char* const noChoiceText = "- - -";

template <std::size_t Rows>
struct RowTable {
    // Entries start as 0, which is a real option and not a separator. A table declared too large
    // would end in extra rows of option 0, so size has to reach Rows.
    std::array<int16_t, Rows> rows{};
    std::size_t size = 0;
    constexpr void add(std::initializer_list<int> options) {
        for (int option : options) {
            // The tables are built as constants, so running past Rows stops the build.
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
    // Row 0 is a valid answer, so -1 marks the options that have not been met yet.
    for (auto& row : reverse) row = -1;
    for (std::size_t r = 0; r < Rows; ++r) {
        // If an option stood in two rows, the later row would win.
        if (rows[r] >= 0) reverse[static_cast<std::size_t>(rows[r])] = static_cast<int16_t>(r);
    }
    // This needs the finished first pass, since a fallback may lie above the option. In the source
    // menu controller 65 is at row 78, so 64 gets 78 as well.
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

// ------------------------------------------------------------ closed sens texts

struct CtlText {
    // "Ctl 127" takes seven characters and the terminating zero the eighth.
    char text[8];
};

// "Ctl 1" to "Ctl 127" for the sens-assign menu's closed texts (by option;
// entry 0 is unused).
constexpr auto ctlTexts = [] {
    std::array<CtlText, controllerCount + 1> texts{};
    for (int c = 1; c <= controllerCount; ++c) {
        char* at = texts[static_cast<std::size_t>(c)].text;
        for (const char* p = "Ctl "; *p; ++p) *at++ = *p;
        // Leading zeros are dropped but inner ones stay: 7 writes only its last digit, while 105
        // writes 1, then 105 / 10 % 10 = 0, then 5.
        if (c >= 100) *at++ = static_cast<char>('0' + c / 100);
        if (c >= 10) *at++ = static_cast<char>('0' + c / 10 % 10);
        *at++ = static_cast<char>('0' + c % 10);
        *at = 0;
    }
    return texts;
}();

// ------------------------------------------------------------ modulation sources

// The popup names are the plug-in's long source names (the sens-assign menu
// uses all but the last).
constexpr int firstNamedSource = 128;
// MenuTable holds a plain function pointer, so the call on the name list is wrapped in a function.
const char* sourceName(int option) { return kModulationSourceNames.longName(option); }

constexpr auto modSourceRows = [] {
    // 15 fixed rows and 124 controllers (127 less the three without a row) make 139. Controller 1
    // is at row 15 and 127 at row 138.
    RowTable<139> t;
    t.add({0, separator, 128, 129, 130, 131, separator, 132, 133, 134, 135, 136, separator, 137,
           separator});
    t.addControllers();
    return t;
}();
static_assert(modSourceRows.size == 139);
constexpr auto modSourceReverse =
    reverseOf<Param::kModSourceChoices>(modSourceRows.rows, nextController);

const char* const sourceShortTexts[] = {"ENV1",      "ENV2",     "LFO1",       "LFO2",
                                        "Key",       "Velocity", "Pitch Bend", "Chan. A.T.",
                                        "Poly A.T.", "Constant"};

const char* modSourceDrawText(int row) {
    const int option = modSourceRows.rows[static_cast<std::size_t>(row)];
    if (option == 0) return noChoiceText;
    if (option < 0) return "";
    // Row 9 holds option 134, which gives index 6, "Pitch Bend".
    if (option >= firstNamedSource) return sourceShortTexts[option - firstNamedSource];
    return sourceName(option);  // "Control 1" to "Control 127"
}

// ------------------------------------------------------------ sens assign

constexpr auto sensAssignRows = [] {
    // Without option 137 and its separator there are 13 fixed rows, so controller 1 moves up to
    // row 13.
    RowTable<137> t;
    t.add({0, separator, 128, 129, 130, 131, separator, 132, 133, 134, 135, 136, separator});
    t.addControllers();
    return t;
}();
static_assert(sensAssignRows.size == 137);
constexpr auto sensAssignReverse =
    reverseOf<Param::kModSensSourceChoices>(sensAssignRows.rows, nextController);

const char* const sensShortTexts[] = {"ENV1",     "ENV2", "LFO1",     "LFO2",     "Key",
                                      "Velocity", "Bend", "Ch. A.T.", "Poly A.T."};

const char* sensAssignDrawText(int row) {
    const int option = sensAssignRows.rows[static_cast<std::size_t>(row)];
    if (option == 0) return noChoiceText;
    if (option < 0) return "";
    if (option >= firstNamedSource) return sensShortTexts[option - firstNamedSource];
    // The option is that of the row, not the stored value: controller 64 sits on the row of 65 and
    // reads "Ctl 65".
    return ctlTexts[static_cast<std::size_t>(option)].text;
}

// ------------------------------------------------------------ destinations

// By option: the closed menu's short text.
const char* const destinationShortTexts[] = {
    noChoiceText,   "OSC1 PWM",   "OSC1 Pitch", "OSC2 FM",     "OSC2 PWM",   "OSC2 Pitch",
    "Mixer OSC1",   "Mixer OSC2", "Mixer Ring", "Mixer Noise", "Saturaiton", "Filter Freq.",
    "Filter Reso.", "Amplifier",  "ENV1 Atack", "ENV1 Decay",  "ENV1 Sust.", "ENV1 Rel.",
    "ENV2 Attack",  "ENV2 Decay", "ENV2 Sust.", "ENV2 Rel.",   "LFO1 Speed", "LFO1 Phase",
    "LFO2 Speed",   "LFO2 Phase"};

constexpr auto modDestinationRows = [] {
    // Options 0 to 25 appear once each, in rising order, with nine separators between them: 26 + 9
    // = 35.
    RowTable<35> t;
    t.add({0,         separator, 1,  2,  separator, 3,         4,  5,         separator, 6,  7,  8,
           9,         separator, 10, 11, 12,        separator, 13, separator, 14,        15, 16, 17,
           separator, 18,        19, 20, 21,        separator, 22, 23,        separator, 24, 25});
    return t;
}();
static_assert(modDestinationRows.size == 35);
constexpr auto modDestinationReverse =
    reverseOf<Param::kModDestinationChoices>(modDestinationRows.rows, rowZero);

const char* destinationName(int option) { return kModulationDestinationNames.longName(option); }

const char* modDestinationDrawText(int row) {
    const int option = modDestinationRows.rows[static_cast<std::size_t>(row)];
    // The texts are indexed by option, not by row: row 5 holds option 3, "OSC2 FM".
    return option < 0 ? "" : destinationShortTexts[option];
}

// ------------------------------------------------------------ controller map: control

constexpr int learnOption = Param::kMapControlChoices - 1;
constexpr auto controllerRows = [] {
    RowTable<128> t;
    // The highest option number is placed at row 2, ahead of the controllers, which fill rows 4 to
    // 127.
    t.add({0, separator, learnOption, separator});
    t.addControllers();
    return t;
}();
static_assert(controllerRows.size == 128);
constexpr auto controllerReverse =
    reverseOf<Param::kMapControlChoices>(controllerRows.rows, nextController);

const char* controllerName(int option) { return kControllerNames.longName(option); }

const char* controllerDrawText(int row) {
    const int option = controllerRows.rows[static_cast<std::size_t>(row)];
    if (option < 0) return "";
    return option == 0 ? noChoiceText : controllerName(option);
}

// ------------------------------------------------------------ controller map: parameter

// The last option is no parameter; the options below it are parameters 0..98.
constexpr int noParameterOption = Param::kNoMappedParameter;

// Option 0 is a real parameter in this menu, unlike in the other four, so the empty choice has to
// be compared with noParameterOption and never with 0.
constexpr auto mappedParameterRows = [] {
    RowTable<111> t;
    t.add({noParameterOption, separator});
    // Adds the parameters first to last, both included, and closes the block with a separator. It
    // relies on the parameters of a block having consecutive ids. The first run starts at row 2.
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
        // The ids run through all eight depths before the first sens, so each pair has to be put
        // together here rather than by run().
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
// 77 page parameters, 16 route knobs, 5 voice settings and the empty choice make 99 rows; 12
// separators bring them to 111.
static_assert(mappedParameterRows.size == 111);
// The voice count has no row, so rowZero() sends it to row 0, where the closed menu shows "- - -".
constexpr auto mappedParameterReverse =
    reverseOf<Param::kMapParameterChoices>(mappedParameterRows.rows, rowZero);

const char* mappedParameterName(int option) {
    return option == noParameterOption ? kNotAssignedName : getParameterLongName(option);
}

const char* mappedParameterDrawText(int row) {
    const int option = mappedParameterRows.rows[static_cast<std::size_t>(row)];
    if (option < 0) return "";
    return option == noParameterOption ? noChoiceText : getParameterLongName(option);
}

constexpr CCoord routeMenuWidth = 65;
constexpr CCoord sensMenuWidth = 45;
// Right edge less left edge, giving 92 and 156. The left edges repeat menuLeft of ControllerGroup
// and MappedParameterGroup, so moving a menu there means changing the number here too.
constexpr CCoord controllerMenuWidth = 540 - 448;
constexpr CCoord parameterMenuWidth = 699 - 543;

}  // namespace

int MenuTable::rowOf(int option) const {
    return option >= 0 && option < optionCount ? optionRow[option] : 0;
}

// A separator and a row outside the table both give -1, so a caller needs a single test for
// "nothing to pick".
int MenuTable::optionOf(int row) const { return row >= 0 && row < rowCount ? rowOption[row] : -1; }

// The row count is written out again here and must equal the size of the row array, because
// optionOf() trusts it as the bound. At 28 rows a column, 139 rows need five columns.
const MenuTable modSourceMenuTable = {Param::kModSourceChoices,
                                      139,
                                      modSourceRows.rows.data(),
                                      modSourceReverse.data(),
                                      sourceName,
                                      modSourceDrawText,
                                      28,
                                      routeMenuWidth,
                                      kCenterText};
const MenuTable sensAssignMenuTable = {Param::kModSensSourceChoices,
                                       137,
                                       sensAssignRows.rows.data(),
                                       sensAssignReverse.data(),
                                       sourceName,
                                       sensAssignDrawText,
                                       28,
                                       sensMenuWidth,
                                       kCenterText};
// With 35 rows this menu stays in a single column.
const MenuTable modDestinationMenuTable = {Param::kModDestinationChoices,
                                           35,
                                           modDestinationRows.rows.data(),
                                           modDestinationReverse.data(),
                                           destinationName,
                                           modDestinationDrawText,
                                           0,
                                           routeMenuWidth,
                                           kCenterText};
// 128 rows at 32 a column fill exactly four columns.
const MenuTable controllerMenuTable = {Param::kMapControlChoices,
                                       128,
                                       controllerRows.rows.data(),
                                       controllerReverse.data(),
                                       controllerName,
                                       controllerDrawText,
                                       32,
                                       controllerMenuWidth,
                                       kLeftText};
const MenuTable mappedParameterMenuTable = {Param::kMapParameterChoices,
                                            111,
                                            mappedParameterRows.rows.data(),
                                            mappedParameterReverse.data(),
                                            mappedParameterName,
                                            mappedParameterDrawText,
                                            28,
                                            parameterMenuWidth,
                                            kLeftText};
