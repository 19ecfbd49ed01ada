// The modulation page's option menus: each table's option-to-row and
// row-to-option mapping with its separators and its options without a row,
// the closed menus' texts, the popups' rows and columns, and that only a
// pick sends a value.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "editor/MenuGroups.h"
#include "plugin/parameters/ParameterId.h"
#include "plugin/parameters/ParameterTable.h"
#include "support/EditorRig.h"

using namespace editor_rig;

namespace {

// Each case is checked in two steps: rowOf(option) must give row, then drawText(row) must give
// closed. The text is looked up by row and not by option, so an option without a row shows the
// text of the row it borrows. A null closed means that the parameter's long name is expected
// instead.
struct MappingCase {
    const MenuTable* table;
    const char* menu;
    int option;
    int row;             // the row the option shows as
    const char* closed;  // what the closed menu draws for it
};

// The source cases show the order of the rows: the named sources from 128 up come first, the
// controllers follow from row 15. Option 63 is on row 77 and 65 on row 78, which leaves none for
// 64. From option 120 to 123 the row rises by 2 instead of 3, and from 123 to 127 by 3 instead of
// 4, so one more option is without a row in each of those stretches.
const MappingCase mappingCases[] = {
    {&modSourceMenuTable, "source", 0, 0, "- - -"},
    {&modSourceMenuTable, "source", 128, 2, "ENV1"},
    {&modSourceMenuTable, "source", 131, 5, "LFO2"},
    {&modSourceMenuTable, "source", 135, 10, "Chan. A.T."},
    {&modSourceMenuTable, "source", 137, 13, "Constant"},
    {&modSourceMenuTable, "source", 1, 15, "Control 1"},
    {&modSourceMenuTable, "source", 63, 77, "Control 63"},
    {&modSourceMenuTable, "source", 64, 78, "Control 65"},  // no row: shows 65
    {&modSourceMenuTable, "source", 65, 78, "Control 65"},
    {&modSourceMenuTable, "source", 120, 133, "Control 121"},
    {&modSourceMenuTable, "source", 123, 135, "Control 124"},
    {&modSourceMenuTable, "source", 127, 138, "Control 127"},
    {&sensAssignMenuTable, "sens", 0, 0, "- - -"},
    {&sensAssignMenuTable, "sens", 134, 9, "Bend"},
    {&sensAssignMenuTable, "sens", 135, 10, "Ch. A.T."},
    {&sensAssignMenuTable, "sens", 1, 13, "Ctl 1"},
    {&sensAssignMenuTable, "sens", 64, 76, "Ctl 65"},
    {&sensAssignMenuTable, "sens", 127, 136, "Ctl 127"},
    {&modDestinationMenuTable, "destination", 0, 0, "- - -"},
    {&modDestinationMenuTable, "destination", 1, 2, "OSC1 PWM"},
    {&modDestinationMenuTable, "destination", 10, 14, "Saturaiton"},
    {&modDestinationMenuTable, "destination", 14, 20, "ENV1 Atack"},
    {&modDestinationMenuTable, "destination", 18, 25, "ENV2 Attack"},
    {&modDestinationMenuTable, "destination", 25, 34, "LFO2 Phase"},
    {&controllerMenuTable, "controller", 0, 0, "- - -"},
    {&controllerMenuTable, "controller", 128, 2, "Learn..."},
    {&controllerMenuTable, "controller", 1, 4, "1 (Modulation)"},
    {&controllerMenuTable, "controller", 64, 67, "65 (Portamento)"},
    {&controllerMenuTable, "controller", 120, 122, "121 (Reset Ctl.)"},
    {&controllerMenuTable, "controller", 123, 124, "124 (Omni Off)"},
    {&controllerMenuTable, "controller", 127, 127, "127 (Poly On)"},
    {&mappedParameterMenuTable, "parameter", 99, 0, "- - -"},
    {&mappedParameterMenuTable, "parameter", Param::Osc1Waveform, 2, "OSC1 Waveform"},
    {&mappedParameterMenuTable, "parameter", Param::Lfo2Waveform, 71, "LFO2 Waveform"},
    {&mappedParameterMenuTable, "parameter", Param::EffectModDepth, 87, "Effect Mod Depth"},
    {&mappedParameterMenuTable, "parameter", Param::modDepth(0), 89, nullptr},
    {&mappedParameterMenuTable, "parameter", Param::modSens(0), 90, nullptr},
    {&mappedParameterMenuTable, "parameter", Param::modSens(7), 104, nullptr},
    {&mappedParameterMenuTable, "parameter", Param::VoiceCount, 0, "- - -"},  // no row
    {&mappedParameterMenuTable, "parameter", Param::Unison, 106, nullptr},
    {&mappedParameterMenuTable, "parameter", Param::OutputVolume, 110, "Output Voulme"},
};

// Separator rows of each table, and the rows they must not be.
struct SeparatorCase {
    const MenuTable* table;
    std::vector<int> rows;
};

// Separators use up row numbers like options do: the 26 destinations and their 9 separators make
// the 35 entries of that popup. Adding or moving a separator shifts the options below it, so the
// rows in mappingCases and in the pick test have to follow.
const SeparatorCase separatorCases[] = {
    {&modSourceMenuTable, {1, 6, 12, 14}},
    {&sensAssignMenuTable, {1, 6, 12}},
    {&modDestinationMenuTable, {1, 4, 8, 13, 17, 19, 24, 29, 32}},
    {&controllerMenuTable, {1, 3}},
    {&mappedParameterMenuTable, {1, 14, 27, 33, 47, 51, 58, 65, 70, 75, 88, 105}},
};

// Popup names at the ends of each list, the controllers without a row of
// their own and the named sources, which the sens-assign menu shares.
struct NameCase {
    const MenuTable* table;
    int option;
    const char* name;
};

// These are the long names of the popup, not the closed menu's texts: destination 1 is "OSC1 Pulse
// Width" here and "OSC1 PWM" there. The option index is not the controller number above 63: option
// 64 is controller 65 and 120 is 121, while 127 is 127 again.
const NameCase nameCases[] = {
    {&modSourceMenuTable, 0, "(not assigned)"},
    {&modSourceMenuTable, 1, "Control 1"},
    {&modSourceMenuTable, 120, "Control 121"},
    {&modSourceMenuTable, 123, "Control 124"},
    {&modSourceMenuTable, 127, "Control 127"},
    {&modSourceMenuTable, 128, "ENV1"},
    {&modSourceMenuTable, 134, "Pitch Bend"},
    {&modSourceMenuTable, 137, "Constant"},
    {&sensAssignMenuTable, 0, "(not assigned)"},
    {&sensAssignMenuTable, 64, "Control 65"},
    {&sensAssignMenuTable, 135, "Channel Aftertouch"},
    {&sensAssignMenuTable, 136, "Polyphonic Aftertouch"},
    {&modDestinationMenuTable, 0, "(not assigned)"},
    {&modDestinationMenuTable, 1, "OSC1 Pulse Width"},
    {&modDestinationMenuTable, 14, "ENV1 Attack"},
    {&modDestinationMenuTable, 25, "LFO2 Phase"},
    {&controllerMenuTable, 0, "(not assigned)"},
    {&controllerMenuTable, 1, "1 (Modulation)"},
    {&controllerMenuTable, 64, "65 (Portamento)"},
    {&controllerMenuTable, 120, "121 (Reset Ctl.)"},
    {&controllerMenuTable, 123, "124 (Omni Off)"},
    {&controllerMenuTable, 127, "127 (Poly On)"},
    {&controllerMenuTable, 128, "Learn..."},
    {&mappedParameterMenuTable, Param::kNoMappedParameter, "(not assigned)"},
    {&mappedParameterMenuTable, Param::Osc1Waveform, "OSC1 Waveform"},
    {&mappedParameterMenuTable, Param::OutputVolume, "Output Voulme"},
};

}  // namespace

TEST(EditorMenus, PopupsNameEachOptionByItsLongName) {
    for (const NameCase& c : nameCases) {
        EXPECT_STREQ(c.table->optionName(c.option), c.name) << "option " << c.option;
    }
}

TEST(EditorMenus, OptionsMapToTheirRowsAndRowsBackToTheirOptions) {
    for (const MappingCase& c : mappingCases) {
        SCOPED_TRACE(std::string(c.menu) + " option " + std::to_string(c.option));
        EXPECT_EQ(c.table->rowOf(c.option), c.row);
        if (c.closed) {
            EXPECT_STREQ(c.table->drawText(c.row), c.closed);
        } else {
            // Only parameter-menu cases leave closed null. In that table the option is itself the
            // parameter index, so it can be passed to getParameterLongName unchanged.
            EXPECT_STREQ(c.table->drawText(c.row), getParameterLongName(c.option));
        }
    }
    // Options without rows: exactly the listed ones, each borrowing a row.
    for (const MenuTable* table :
         {&modSourceMenuTable, &sensAssignMenuTable, &modDestinationMenuTable, &controllerMenuTable,
          &mappedParameterMenuTable}) {
        int withoutRow = 0;
        for (int option = 0; option < table->optionCount; ++option) {
            const int row = table->rowOf(option);
            // The two asserts end the test before a bad row is handed to optionOf.
            ASSERT_GE(row, 0);
            ASSERT_LT(row, table->rowCount);
            // An option has a row of its own if the way there and back returns it. Source option
            // 64 goes to row 78, which gives back 65, so it is counted; 65 goes to the same row
            // and returns as itself.
            if (table->optionOf(row) != option) {
                ++withoutRow;
            }
        }
        const bool controllers =
            table != &modDestinationMenuTable && table != &mappedParameterMenuTable;
        // The three tables that list controllers each have three options without a row. The
        // parameter table has one, VoiceCount, which borrows row 0 from the "not assigned" option
        // 99. The destinations have none.
        EXPECT_EQ(withoutRow, controllers ? 3 : table == &mappedParameterMenuTable ? 1 : 0);
        // Every row names an option of the table or is a separator; no
        // option has two rows.
        std::vector<int> seen(static_cast<std::size_t>(table->optionCount), 0);
        for (int row = 0; row < table->rowCount; ++row) {
            const int option = table->optionOf(row);
            // A separator answers -1, the one negative result allowed. The upper bound must hold
            // before option is used as an index into seen.
            ASSERT_GE(option, -1);
            ASSERT_LT(option, table->optionCount);
            if (option >= 0) {
                EXPECT_EQ(++seen[static_cast<std::size_t>(option)], 1) << option;
            }
        }
        // Outside the tables: row 0 and no option.
        EXPECT_EQ(table->rowOf(-1), 0);
        // The option count is the first index past the end, 138 for the sources, so this catches a
        // bounds check that is off by one.
        EXPECT_EQ(table->rowOf(table->optionCount), 0);
        EXPECT_EQ(table->optionOf(table->rowCount), -1);
    }
    for (const SeparatorCase& c : separatorCases) {
        int separators = 0;
        for (int row = 0; row < c.table->rowCount; ++row) {
            separators += c.table->optionOf(row) < 0 ? 1 : 0;
        }
        // The count and the row checks together fix the whole set, since the listed rows are
        // distinct: an extra separator fails the count, a moved one fails at its listed row.
        EXPECT_EQ(separators, static_cast<int>(c.rows.size()));
        for (int row : c.rows) {
            EXPECT_EQ(c.table->optionOf(row), -1) << row;
            EXPECT_STREQ(c.table->drawText(row), "");
        }
    }
    // The sens-assign table is one option shorter than the 138 sources, so the same option has a
    // different normalized value in each. Option 1 is 1.5/137 here and 1.5/138 there, and a value
    // must be scaled by the count of its own table.
    EXPECT_EQ(sensAssignMenuTable.optionCount, 137);  // no "Constant"
    EXPECT_STREQ(modSourceMenuTable.optionName(137), "Constant");
    EXPECT_STREQ(modSourceMenuTable.optionName(64), "Control 65");
    EXPECT_STREQ(modDestinationMenuTable.optionName(10), "Saturaiton Level");
}

namespace {

// Tests declare the rig before the groups, so the groups are destroyed first, while the editor
// they were given still exists.
class MenuRig : public GroupRig {
public:
    // Opens the group, presses its menu with the next popup answer given
    // (-1 cancels), and returns what reached the host.
    std::vector<HostCall> pressMenu(MenuGroup& group, int answer) {
        group.open();
        frame->idle();
        // Whatever opening the group or an earlier press sent is dropped here, so the result holds
        // this click's calls alone.
        hostCalls().clear();
        // The answer has to be queued before the click, because the popup is shown and answered
        // within it; the calls are read straight afterwards. Row 0 is a valid pick, so only
        // negative answers cancel.
        if (answer >= 0) {
            window.script().chooseMenuEntry(answer);
        } else {
            window.script().cancelMenu();
        }
        click(group.getMenuRect());
        // The list is returned as a copy, so the clear in the next press does not empty a result
        // the caller still holds.
        return hostCalls();
    }
};

}  // namespace

TEST(EditorMenus, CancellingAPopupSendsNothingAndKeepsTheRow) {
    MenuRig rig;
    // A source at controller 64 and a map slot bound to "Number of Voices":
    // options without a row of their own must survive a look at the popup.
    ModSourceGroup source(&rig.editor, Param::modSource(0), 106, 37);
    // Option 64 shows as row 78, which belongs to 65. If a cancelled popup wrote its highlighted
    // row back, the value would become that of 65. The row would look the same either way, so the
    // check compares the value.
    source.setValue(indexToNormalized(64, 138));
    EXPECT_TRUE(rig.pressMenu(source, -1).empty());
    EXPECT_FLOAT_EQ(source.getValue(), indexToNormalized(64, 138));
    // The popup count proves that the click did open the menu. Without it, a click that missed
    // would also leave the call list empty.
    EXPECT_EQ(rig.window.getPopupCount(), 1);

    rig.plugin.values[Param::mapParameter(3)] = indexToNormalized(Param::VoiceCount, 100);
    MappedParameterGroup slot(&rig.editor, Param::mapParameter(3), 40 + 13 * 3);
    EXPECT_TRUE(rig.pressMenu(slot, -1).empty());
    // VoiceCount has no row, so the slot shows row 0, the same as an unassigned one.
    EXPECT_EQ(slot.getRow(), 0);

    // A pick of the separator row is no pick either.
    EXPECT_TRUE(rig.pressMenu(source, 1).empty());
}

TEST(EditorMenus, APickSendsTheRowsOptionInsideOneEdit) {
    struct Pick {
        const char* name;
        // Each case builds its own group class through this function, because the rig it needs is
        // created only inside the loop.
        std::function<std::unique_ptr<MenuGroup>(GroupRig&)> make;
        int row;
        int32_t tag;
        float sent;
    };
    // The value sent is the middle of the option's step, (option + 0.5) / count. Row 3 of the
    // sources is option 129, so 129.5/138 is expected; multiplied by 138 and truncated it gives
    // 129 again, with half a step to spare for rounding on either side.
    const Pick picks[] = {
        {"source ENV2",
         [](GroupRig& rig) {
             return std::make_unique<ModSourceGroup>(&rig.editor, Param::modSource(1), 106, 95);
         },
         3, Param::modSource(1), (129 + 0.5f) / 138},
        {"source at the row of 65 sends 65",
         [](GroupRig& rig) {
             return std::make_unique<ModSourceGroup>(&rig.editor, Param::modSource(1), 106, 95);
         },
         78, Param::modSource(1), (65 + 0.5f) / 138},
        {"sens assign Ctl 1",
         [](GroupRig& rig) {
             return std::make_unique<SensAssignGroup>(&rig.editor, Param::modSensAssign(2), 238,
                                                      87);
         },
         13, Param::modSensAssign(2), (1 + 0.5f) / 137},
        {"destination Amplifier",
         [](GroupRig& rig) {
             return std::make_unique<ModDestinationGroup>(&rig.editor, Param::modDestination(7),
                                                          294, 240);
         },
         18, Param::modDestination(7), (13 + 0.5f) / 26},
        {"controller learn",
         [](GroupRig& rig) {
             return std::make_unique<ControllerGroup>(&rig.editor, Param::mapControl(6), 118);
         },
         2, Param::mapControl(6), (128 + 0.5f) / 129},
        {"mapped parameter route 1 sens",
         [](GroupRig& rig) {
             return std::make_unique<MappedParameterGroup>(&rig.editor, Param::mapParameter(15),
                                                           235);
         },
         90, Param::mapParameter(15), (int{Param::modSens(0)} + 0.5f) / 100},
    };
    for (const Pick& p : picks) {
        SCOPED_TRACE(p.name);
        MenuRig rig;
        auto group = p.make(rig);
        const std::vector<HostCall> calls = rig.pressMenu(*group, p.row);
        // The size is asserted first because the lines below index three calls: begin, value, end.
        ASSERT_EQ(calls.size(), 3u);
        EXPECT_EQ(calls[0], beginEdit(p.tag));
        EXPECT_EQ(calls[1].index, p.tag);
        EXPECT_FLOAT_EQ(calls[1].value, p.sent);
        EXPECT_EQ(calls[2], endEdit(p.tag));
        // The group must show the picked row itself, with no value coming back from the host.
        EXPECT_EQ(group->getRow(), p.row);
    }
}

TEST(EditorMenus, PopupsShowTheirRowsInColumnsWithTheCurrentRowChecked) {
    MenuRig rig;
    ModSourceGroup source(&rig.editor, Param::modSource(0), 106, 37);
    // Option 64 has no row, so the popup is expected to highlight and check the borrowed row 78,
    // "Control 65".
    source.setValue(indexToNormalized(64, 138));
    rig.pressMenu(source, -1);
    const auto& popup = rig.window.getLastPopup();
    ASSERT_EQ(popup.entries.size(), 139u);
    EXPECT_EQ(popup.columns, 5);
    // Five columns of 28 rows hold 140 entries, just enough for the 139 here. Separators are
    // entries as well, so an entry's index equals its row.
    EXPECT_EQ(popup.rowsPerColumn, 28);
    EXPECT_EQ(popup.highlight, 78);
    EXPECT_TRUE(popup.entries[78].checked);
    EXPECT_EQ(popup.entries[78].text, "Control 65");
    EXPECT_TRUE(popup.entries[14].separator);
    EXPECT_EQ(popup.entries[0].text, "(not assigned)");
    // The popup's entries exist only while it is shown.
    EXPECT_EQ(source.getMenu()->getNbEntries(), 0);

    ControllerGroup control(&rig.editor, Param::mapControl(0), 40);
    rig.pressMenu(control, -1);
    // 129 options less the three without a row, plus two separators, make 128.
    EXPECT_EQ(rig.window.getLastPopup().entries.size(), 128u);
    EXPECT_EQ(rig.window.getLastPopup().columns, 4);

    // The value is put into the plug-in before the slot is built, and the slot must show it
    // without a setValue call.
    rig.plugin.values[Param::mapParameter(0)] = indexToNormalized(Param::Lfo2Waveform, 100);
    MappedParameterGroup slot(&rig.editor, Param::mapParameter(0), 40);
    rig.pressMenu(slot, -1);
    EXPECT_EQ(rig.window.getLastPopup().highlight, 71);
    EXPECT_TRUE(rig.window.getLastPopup().entries[71].checked);
    EXPECT_EQ(rig.window.getLastPopup().entries[71].text, "LFO2 Waveform");

    ModDestinationGroup destination(&rig.editor, Param::modDestination(0), 106, 64);
    rig.pressMenu(destination, -1);
    EXPECT_EQ(rig.window.getLastPopup().entries.size(), 35u);
    EXPECT_EQ(rig.window.getLastPopup().columns, 1);
}

TEST(EditorMenus, HostValuesOutsideTheRangeShowAnExistingRow) {
    MenuRig rig;
    ModSourceGroup source(&rig.editor, Param::modSource(0), 106, 37);
    ControllerGroup control(&rig.editor, Param::mapControl(0), 40);
    // 1.0 is inside the range but needs the same clamp: 1.0 times 138 is 138, one past the last
    // option 137. NaN has to end at row 0 like the negative values.
    for (float v : {std::nanf(""), INFINITY, -INFINITY, -1.0f, 2.0f, 1.0f}) {
        source.setValue(v);
        control.setValue(v);
        // A comparison with NaN is false, so NaN falls on the low side here without a case of its
        // own.
        const bool high = v > 0.5f;
        EXPECT_EQ(source.getRow(), high ? 13 : 0) << v;  // option 137: Constant
        EXPECT_EQ(control.getRow(), high ? 2 : 0) << v;  // option 128: Learn...
    }
}
