// Programs: the factory table, selection with its status texts, names, the
// current program against edits, the controller map across program changes,
// the host's program numbers outside 0..511, and COPY / PASTE.

#include <gtest/gtest.h>

#include <memory>

#include <cstring>
#include <string>

#include "platform/files/FileDialog.h"
#include "plugin/ControllerMapHandler.h"
#include "plugin/FactoryProgramTable.h"
#include "plugin/parameters/ParameterTable.h"
#include "tests/support/PluginRig.h"

namespace {

// Fixture for the tests that need a running plugin. The rig supplies plugin, dispatch() for calls
// made the host's way, and editor, which records what the plugin reports. The table tests use
// plain TEST because they need none of this.
class Programs : public plugin_rig::PluginFixture {
protected:
    // Asks through the host opcode rather than reading the record, so the dispatcher's copy is
    // tested too. The 64 zeroed bytes leave room for the longest kept name, 24 characters, and its
    // terminator.
    std::string programName() {
        char name[64] = {};
        dispatch(effGetProgramName, 0, 0, name);
        return name;
    }
};

std::string nameOf(const ProgramRecord& record) {
    // The length is bounded by the array, so a name that filled the whole field without a
    // terminator would still be read within its bounds.
    return std::string(record.name, strnlen(record.name, sizeof(record.name)));
}

TEST(FactoryProgramTable, NamesByNumber) {
    const struct {
        int number;
        const char* name;
    } cases[] = {
        {0, "Lavender Myst"}, {6, "PWM Vivrato Strings"}, {10, "Saw Unison Lead"},
        {41, "303 Hardcore"}, {62, "Quasar 3C 273"},      {63, "Infinity"},
        {64, "InitProg"},     {128, "InitProg"},          {511, "InitProg"},
    };
    // Numbers 63 and 64 straddle the border between the designed programs and the neutral ones;
    // 511 is the last entry of the table.
    for (const auto& c : cases) {
        EXPECT_EQ(nameOf(FactoryProgramTable::program(c.number)), c.name) << c.number;
    }
}

TEST(FactoryProgramTable, BankAHoldsTheSixtyFourDesignedNamesInOrder) {
    // Sizing the array by kDesignedCount turns a surplus name into a compile error. A missing one
    // would compile and leave a null pointer at the end, so keep list and constant in step.
    const char* const names[FactoryProgramTable::kDesignedCount] = {
        "Lavender Myst",
        "Blue Dragon",
        "Valhalla",
        "Spiral Nebula",
        "Aurora",
        "Warm Pulse Strings",
        "PWM Vivrato Strings",
        "Slow Sync Strings",
        "HP Sweeping Strings",
        "Harmonium",
        "Saw Unison Lead",
        "PWM Sync Lead",
        "Phat Lead",
        "V-Analog Lead",
        "Brass Solo",
        "Percussive Organ",
        "Perc Bright Organ 1",
        "Purple Hammond",
        "Noisy Attack Organ",
        "Polyphonic Pianika",
        "Hard FM Piano",
        "Mild E.Piano",
        "Warm Percussive Piano",
        "BP Percussive Clav",
        "Harpsichord",
        "Warm PWM Guitar",
        "Bright PWM Pluck",
        "Leslie Vibe",
        "Thumb Piano",
        "Chime",
        "Synth Brass",
        "Bright Octave Saw",
        "BubbleBrass",
        "Ethno Voice",
        "Husky Wind",
        "5th Brass",
        "Spacy Horn",
        "7th Orbit",
        "Warp Sixteen",
        "Clock-work",
        "Groovy House Bass",
        "303 Hardcore",
        "Reso Vel Bass",
        "Dirty Driven Bass",
        "FM Bass",
        "Fat Rubber Bass",
        "Sync Bass",
        "Fat Square",
        "Attackless Subbass",
        "Bass Drum Base",
        "House BD",
        "Noizy BD",
        "Noisy Snare",
        "Pseudoreal Tom",
        "Noiz Clap",
        "Closed Synhat",
        "Open Synhat",
        "Velo Tabla",
        "Ethnic Drum",
        "Katana Hit",
        "Magnetosphere",
        "Chaotic Conversation",
        "Quasar 3C 273",
        "Infinity",
    };
    for (int n = 0; n < FactoryProgramTable::kDesignedCount; ++n) {
        EXPECT_EQ(nameOf(FactoryProgramTable::program(n)), names[n]) << n;
    }
}

TEST(FactoryProgramTable, EveryRecordIsInRangeWithReservedValuesZeroAndZeroFilledName) {
    // Walks the designed and the neutral programs alike. The ASSERT forms stop at the first bad
    // entry, and the streamed numbers tell which program and value it was.
    for (int n = 0; n < FactoryProgramTable::kProgramCount; ++n) {
        const ProgramRecord& record = FactoryProgramTable::program(n);
        const std::size_t length = strnlen(record.name, sizeof(record.name));
        ASSERT_GT(length, 0u) << n;
        // The same 24-character limit that setProgramName applies to a rename.
        ASSERT_LE(length, 24u) << n;
        // Bytes after the name must be zero, not just the first one: records are compared with
        // memcmp further down, where leftover bytes would count as a difference.
        for (std::size_t i = length; i < sizeof(record.name); ++i) {
            ASSERT_EQ(record.name[i], '\0') << n;
        }
        for (int i = 0; i < ProgramRecord::kValueCount; ++i) {
            ASSERT_GE(record.value[i], 0.0f) << n << " " << i;
            ASSERT_LE(record.value[i], 1.0f) << n << " " << i;
            // Indexes from kFirstReservedParameter upwards carry no setting yet still occupy the
            // record, so their value is pinned to exactly zero.
            if (i >= kFirstReservedParameter) {
                ASSERT_EQ(record.value[i], 0.0f) << n << " " << i;
            }
        }
    }
}

TEST(FactoryProgramTable, NeutralRecordAndTellingRows) {
    const ProgramRecord& init = FactoryProgramTable::initProgram();
    // A few neutral values by index, and the choices they stand for.
    EXPECT_EQ(init.value[Param::Osc1Waveform], 0.125f);
    // quantize turns a 0..1 value into a step number. Here 0.125 * 12 = 1.5, the middle of step 1,
    // so a small rounding error in the stored float cannot move it to a neighbouring choice.
    EXPECT_EQ(quantize(init.value[Param::Osc1Waveform], 12), 1);  // Sine (Middle Quality)
    EXPECT_EQ(quantize(init.value[Param::FilterType], 16), 1);    // Lowpass 12dB/Oct
    // Steps count from 0 but voices from 1, hence the + 1: step 7 of 64 means 8 voices.
    EXPECT_EQ(quantize(init.value[Param::VoiceCount], 64) + 1, 8);
    EXPECT_EQ(quantize(init.value[Param::PitchBendRange], 25), 2);
    // Seventeen steps less one give the range -1..15, so step 0 becomes -1, a value below the
    // sixteen channel numbers.
    EXPECT_EQ(quantize(init.value[Param::MidiChannel], 17) - 1, -1);
    EXPECT_EQ(init.value[Param::Osc1Pitch], 0.495f);
    EXPECT_EQ(init.value[Param::Env2ReleaseTime], 0.023438f);
    EXPECT_EQ(init.value[Param::OutputVolume], 0.595f);

    const struct {
        int program;
        int parameter;
        float value;
    } rows[] = {
        {10, Param::Osc1Waveform, 0.625f},   {10, Param::Osc2Waveform, 0.625f},
        {10, Param::Unison, 1.0f},           {10, Param::VoiceCount, 0.054688f},
        {10, Param::VoiceDetune, 0.265f},    {10, Param::Portamento, 0.265f},
        {10, Param::modSource(0), 0.01087f}, {10, Param::modDestination(0), 0.442308f},
        {41, Param::Unison, 1.0f},           {41, Param::Legato, 1.0f},
        {41, Param::VoiceCount, 0.007812f},  {41, Param::Portamento, 0.265f},
        {41, Param::FilterType, 0.15625f},
    };
    for (const auto& row : rows) {
        // Exact comparison is intended: the table must hold the very float that the literal
        // yields, not one close to it.
        EXPECT_EQ(FactoryProgramTable::program(row.program).value[row.parameter], row.value)
            << row.program << " " << row.parameter;
    }
    // These decode the stored fractions from the rows above. 0.054688 * 64 is about 3.5, so step 3
    // and 4 voices; 0.007812 * 64 is about 0.5, so step 0 and a single voice.
    EXPECT_EQ(quantize(0.054688f, 64) + 1, 4);
    EXPECT_EQ(quantize(0.007812f, 64) + 1, 1);
    // 0.15625 * 16 = 2.5 gives step 2, one filter type further than the neutral record's step 1.
    EXPECT_EQ(quantize(0.15625f, 16), 2);
    EXPECT_EQ(quantize(0.01087f, 138), 1);
    // The undesigned programs hold the neutral record.
    EXPECT_EQ(std::memcmp(&FactoryProgramTable::program(300), &init, sizeof(init)), 0);
    // A number outside the table never reads outside it.
    EXPECT_EQ(&FactoryProgramTable::program(-1), &FactoryProgramTable::program(0));
    // Addresses are compared, not contents: numbers on either side of the table must yield the
    // very record of program 0. 512 is the first number past the end.
    EXPECT_EQ(&FactoryProgramTable::program(512), &FactoryProgramTable::program(0));
}

TEST_F(Programs, AfterConstructionProgramZeroAndEmptyControllerMap) {
    EXPECT_EQ(dispatch(effGetProgram, 0, 0), 0);
    EXPECT_EQ(programName(), "Lavender Myst");
    const ProgramRecord& factory = FactoryProgramTable::program(0);
    // The loop ends at kProgramValueCount because the controller map is not part of a program
    // record; its slots are checked separately below.
    for (int i = 0; i < Param::kProgramValueCount; ++i) {
        ASSERT_EQ(plugin->getParameter(i), factory.value[i]) << i;
    }
    for (int s = 0; s < Param::kMapSlotCount; ++s) {
        // 0.005 and 0.995 are the midpoints of the first and last of a hundred steps, which is why
        // the note handler reports 0 and 99 for the same slots below.
        EXPECT_FLOAT_EQ(plugin->getParameter(Param::mapControl(s)), 0.005f) << s;
        EXPECT_FLOAT_EQ(plugin->getParameter(Param::mapParameter(s)), 0.995f) << s;
    }
    // The same map seen from the engine's side. It shows that the initial values reached the note
    // handler and are not merely what getParameter returns.
    for (int s = 0; s < 16; ++s) {
        EXPECT_EQ(plugin->getNoteHandler().controlSlot(s), 0);
        EXPECT_EQ(plugin->getNoteHandler().parameterSlot(s), 99);
    }
    // The editor interface got the program, the map and the titles.
    EXPECT_EQ(editor.programAndMaps, 1);
    EXPECT_EQ(nameOf(editor.lastProgram), "Lavender Myst");
    EXPECT_FLOAT_EQ(editor.controllerMap[0], 0.005f);
    EXPECT_EQ(editor.version, "Version 2.0");
    EXPECT_FALSE(editor.product.empty());
}

// A bank holds 128 programs, and both bank letter and number are shown counting from one: 300 = 2
// * 128 + 44 gives C-45, and 511 = 3 * 128 + 127 gives D-128.
TEST_F(Programs, SelectionShowsBankAndNumberAndHandsTheRecordToTheEditor) {
    const struct {
        int number;
        const char* status;
        const char* name;
    } cases[] = {
        {0, "Program A-1", "Lavender Myst"}, {10, "Program A-11", "Saw Unison Lead"},
        {127, "Program A-128", "InitProg"},  {128, "Program B-1", "InitProg"},
        {132, "Program B-5", "InitProg"},    {300, "Program C-45", "InitProg"},
        {511, "Program D-128", "InitProg"},
    };
    for (const auto& c : cases) {
        // The recorder keeps counting across the loop, so each case compares with the count taken
        // just before its own selection.
        const int records = editor.programRecords;
        dispatch(effSetProgram, 0, c.number);
        EXPECT_EQ(dispatch(effGetProgram, 0, 0), c.number);
        EXPECT_EQ(programName(), c.name);
        EXPECT_EQ(editor.programRecords, records + 1);
        EXPECT_EQ(nameOf(editor.lastProgram), c.name);
        ASSERT_FALSE(editor.statuses.empty());
        EXPECT_EQ(editor.lastStatus().first, c.status);
        // Selection writes the first status line and leaves the second unset.
        EXPECT_FALSE(editor.lastStatus().secondSet);
    }
}

TEST_F(Programs, SelectionDiscardsEditsAndRestartsTheEngine) {
    plugin->setParameter(Param::FilterCutoff, 0.25f);
    plugin->setProgramName("Edited");
    plugin_rig::StereoBuffer buffer(100);
    plugin->processReplacing(nullptr, buffer.outputs(), 100);
    // Sound is made in blocks of 64 frames. A request for 100 needs two blocks, 128 frames, and
    // the 28 left over are carried to the next call.
    ASSERT_EQ(plugin->blockCount(), 2u);
    ASSERT_EQ(plugin->carry(), 28u);

    // Selecting the current number must not be skipped as a change to nothing, since that is how a
    // host gets the stored program back.
    dispatch(effSetProgram, 0, 0);  // the same number discards the edits too
    EXPECT_EQ(plugin->getParameter(Param::FilterCutoff),
              FactoryProgramTable::program(0).value[Param::FilterCutoff]);
    EXPECT_EQ(programName(), "Lavender Myst");
    // A block count back at zero is the visible sign of the engine restart.
    EXPECT_EQ(plugin->blockCount(), 0u);
    EXPECT_EQ(plugin->carry(), 28u);  // the carried frames are still handed out
}

// The map belongs to the plugin as a whole, not to a program, so loading a record must leave its
// slots alone.
TEST_F(Programs, SelectionKeepsTheControllerMap) {
    // Two different slots, one on each side of the map, so that mixing up control and parameter
    // entries would show.
    plugin->setParameter(Param::mapControl(6), 0.3f);
    plugin->setParameter(Param::mapParameter(10), 0.7f);
    dispatch(effSetProgram, 0, 41);
    EXPECT_EQ(plugin->getParameter(Param::mapControl(6)), 0.3f);
    EXPECT_EQ(plugin->getParameter(Param::mapParameter(10)), 0.7f);
    // Proves that program 41 was really loaded; without this the map checks would also pass if the
    // selection had done nothing.
    EXPECT_EQ(plugin->getParameter(Param::Portamento), 0.265f);
}

TEST_F(Programs, ProgramNamesIndexedAndTheirLimits) {
    const struct {
        int index;
        bool exists;
        const char* name;
    } cases[] = {
        {0, true, "Lavender Myst"}, {64, true, "InitProg"},   {511, true, "InitProg"},
        {512, false, "untouched"},  {-1, false, "untouched"}, {100000, false, "untouched"},
    };
    // Each index is asked for twice, through the dispatcher and by direct call, as both must agree
    // on the limits. The prefilled text shows that a refused index leaves the caller's buffer
    // unwritten.
    for (const auto& c : cases) {
        char text[64] = "untouched";
        EXPECT_EQ(dispatch(effGetProgramNameIndexed, c.index, 0, text), c.exists ? 1 : 0)
            << c.index;
        EXPECT_STREQ(text, c.name) << c.index;
        char direct[64] = "untouched";
        EXPECT_EQ(plugin->getProgramNameIndexed(0, c.index, direct), c.exists) << c.index;
        EXPECT_STREQ(direct, c.name) << c.index;
    }
}

TEST_F(Programs, ProgramNameKeepsAtMost24CharactersAndZeroFillsTheRest) {
    const char* longName = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";  // 30 characters
    plugin->setProgramName(longName);
    EXPECT_EQ(programName(), "ABCDEFGHIJKLMNOPQRSTUVWX");
    // A reference, not a copy: the checks after the second rename read through it again and rely
    // on seeing the new name.
    const ProgramRecord& current = plugin->getCurrentProgram();
    for (int i = 24; i < 32; ++i) {
        EXPECT_EQ(current.name[i], '\0');
    }
    plugin->setProgramName("Short");
    EXPECT_EQ(programName(), "Short");
    // Going from 24 characters to 5 must also wipe positions 5 to 23, where the longer name stood.
    for (int i = 5; i < 32; ++i) {
        EXPECT_EQ(current.name[i], '\0');
    }
    // Through the host: the layer cuts the host's text at 24 characters as well.
    char hostName[40];
    // The dispatcher takes a writable pointer, so the literal is copied first; 30 characters and
    // the terminator fit in 40 bytes.
    std::strcpy(hostName, longName);
    dispatch(effSetProgramName, 0, 0, hostName);
    EXPECT_EQ(programName(), "ABCDEFGHIJKLMNOPQRSTUVWX");
    // The editor hears of every rename, with the name as kept.
    EXPECT_EQ(editor.names, (std::vector<std::string>{"ABCDEFGHIJKLMNOPQRSTUVWX", "Short",
                                                      "ABCDEFGHIJKLMNOPQRSTUVWX"}));
    // The factory table keeps its name.
    EXPECT_EQ(nameOf(FactoryProgramTable::program(0)), "Lavender Myst");
}

TEST_F(Programs, HostProgramNumbersOutsideTheTableChangeNothing) {
    // Starts from program 5 with an edit, so that a stray fall back to program 0 or a reload of
    // program 5 would both be noticed.
    dispatch(effSetProgram, 0, 5);
    plugin->setParameter(Param::FilterCutoff, 0.25f);
    const std::size_t statuses = editor.statuses.size();
    const int records = editor.programRecords;
    // Small negative numbers are commands when given to setProgram directly, so they must not get
    // through from the host. 1 << 40 has all its low 32 bits zero: cut to 32 bits before the range
    // check, it would pass as program 0.
    for (VstIntPtr number : {VstIntPtr{-1}, VstIntPtr{-2}, VstIntPtr{-3}, VstIntPtr{-8},
                             VstIntPtr{-9}, VstIntPtr{512}, VstIntPtr{1} << 40}) {
        dispatch(effSetProgram, 0, number);
    }
    EXPECT_EQ(dispatch(effGetProgram, 0, 0), 5);
    EXPECT_EQ(plugin->getParameter(Param::FilterCutoff), 0.25f);
    EXPECT_EQ(editor.statuses.size(), statuses);  // not even the status lines cleared
    EXPECT_EQ(editor.programRecords, records);
    EXPECT_FALSE(plugin->hasClipboard());  // -1 from the host copied nothing
}

TEST_F(Programs, CopyAndPasteTheProgramInForce) {
    dispatch(effSetProgram, 0, 10);
    plugin->setParameter(Param::FilterCutoff, 0.25f);
    plugin->setProgramName("Bright Lead");
    // Called directly on the plugin because the host route ignores negative numbers. The copy
    // takes the edited values and name, not the factory record of program 10.
    plugin->setProgram(-1);  // COPY, as the editor sends it
    EXPECT_TRUE(plugin->hasClipboard());
    EXPECT_FALSE(editor.lastStatus().firstSet);  // both lines cleared
    EXPECT_FALSE(editor.lastStatus().secondSet);

    dispatch(effSetProgram, 0, 200);
    // A cutoff unlike the copied 0.25, so the later check can pass only if the paste replaced it.
    // The clipboard also has to survive the program change above.
    plugin->setParameter(Param::FilterCutoff, 0.75f);
    plugin_rig::StereoBuffer buffer(100);
    plugin->processReplacing(nullptr, buffer.outputs(), 100);
    // Rendering first makes the block count nonzero; otherwise a reset during the paste would go
    // unseen.
    const uint32_t blocks = plugin->blockCount();
    const int records = editor.programRecords;

    plugin->setProgram(-2);  // PASTE: the copied program, as loading one does
    EXPECT_EQ(plugin->getParameter(Param::FilterCutoff), 0.25f);
    // FilterCutoff was edited by hand, whereas Unison came with program 10, so together they show
    // that the whole record was pasted.
    EXPECT_EQ(plugin->getParameter(Param::Unison), 1.0f);  // the rest of program 10's values
    EXPECT_EQ(programName(), "Bright Lead");
    EXPECT_EQ(dispatch(effGetProgram, 0, 0), 200);  // the number stays
    EXPECT_EQ(plugin->blockCount(), blocks);        // no engine reset
    EXPECT_EQ(editor.programRecords, records + 1);
    EXPECT_EQ(nameOf(editor.lastProgram), "Bright Lead");
    EXPECT_EQ(editor.lastProgram.value[Param::FilterCutoff], 0.25f);
    // The engine plays the pasted values: the voice count of program 10.
    EXPECT_EQ(plugin->getNoteHandler().voiceCount(), 4);
}

// The edit must survive and the editor must receive no record, so an empty clipboard is not pasted
// as a blank program.
TEST_F(Programs, PasteWithAnEmptyClipboardDoesNothing) {
    plugin->setParameter(Param::FilterCutoff, 0.25f);
    const int records = editor.programRecords;
    plugin->setProgram(-2);
    EXPECT_EQ(plugin->getParameter(Param::FilterCutoff), 0.25f);
    EXPECT_EQ(editor.programRecords, records);
}

TEST_F(Programs, FileAndUnknownCommandsOnlyClearTheStatusLines) {
    // A file dialog the user cancels: the file commands then change nothing.
    struct Cancelled : FileDialogSession {
        // Answers on the first poll with a default-initialised result, so no real dialog opens and
        // no command is left waiting.
        bool poll(FileDialogResult& result) override {
            result = {};
            return true;
        }
    };
    // Loading and saving hand out the same kind of session, so the test need not know which
    // command asks for which.
    struct CancelledDialog : FileDialog {
        std::unique_ptr<FileDialogSession> openToLoad(const FileDialogRequest&) override {
            return std::make_unique<Cancelled>();
        }
        std::unique_ptr<FileDialogSession> openToSave(const FileDialogRequest&) override {
            return std::make_unique<Cancelled>();
        }
    } dialog;
    plugin->setFileDialog(&dialog);
    // Goes past the command numbers in a row to -100, so that a number far outside them is shown
    // to act the same way.
    for (VstInt32 command : {-3, -4, -5, -6, -7, -8, -9, -100}) {
        const std::size_t statuses = editor.statuses.size();
        plugin->setProgram(command);
        // Exactly one report per command. ASSERT is used because the lines below read the last
        // entry, which must be the one just added.
        ASSERT_EQ(editor.statuses.size(), statuses + 1) << command;
        EXPECT_FALSE(editor.lastStatus().firstSet);
        EXPECT_FALSE(editor.lastStatus().secondSet);
    }
    EXPECT_EQ(dispatch(effGetProgram, 0, 0), 0);
    // Without an editor, the commands have nobody to report to; COPY still works.
    plugin->setEditorInterface(nullptr);
    // With no editor set, clearing the status lines must be skipped rather than called through a
    // null pointer.
    plugin->setProgram(-5);
    plugin->setProgram(-1);
    // The copy must not depend on the report: the clipboard is filled even though nobody can be
    // told.
    EXPECT_TRUE(plugin->hasClipboard());
}

}  // namespace
