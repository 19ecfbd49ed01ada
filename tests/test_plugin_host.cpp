// The plug-in as a host sees it: the built library loaded with dlopen, its
// entries, the record read at the interface's byte offsets, the dispatcher's
// answers, and renders in fresh processes across host block sizes.

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "plugin/parameters/ParameterId.h"
#include "tests/host/TestHost.h"

// POSIX leaves it to the program to declare this variable. renderInFreshProcess hands it to
// posix_spawn, which gives the child just the environment it is passed.
extern char** environ;

namespace {

using test_host::Instance;
using test_host::PluginLibrary;

constexpr int32_t kMagic = 0x56737450;
// Kept apart from kSynthFlags because its state depends on whether the editor has a rectangle; the
// record test masks it out and checks it on its own.
constexpr int32_t kHasEditor = 1;
constexpr int32_t kSynthFlags = 8 | 16 | 256;  // can mono, can replace, is synth
// Packs the characters with the first in the highest byte: 0x57, 0x71, 0x37 and 0x72 give
// 0x57713772. 'W' lies below 0x80, so the shift by 24 keeps the number positive.
constexpr int32_t kUniqueId = ('W' << 24) | ('q' << 16) | ('7' << 8) | 'r';

class PluginHost : public ::testing::Test {
protected:
    // Loads the library once for the whole suite. A failed load is not reported here but in SetUp,
    // whose assertion stops a test before its body runs.
    static void SetUpTestSuite() { library = new PluginLibrary(QUORVEL_PLUGIN_PATH); }
    static void TearDownTestSuite() {
        delete library;
        library = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(library->loaded()) << library->error();
        // The host state outlives a test. Without this reset the version 0 set by
        // AHostAnsweringVersionZeroGetsNothing, or old request counts, would reach the next test.
        test_host::resetHostState();
    }

    // Makes an instance through the default entry of create and hands it to the caller. A null
    // record is noted as a failure and comes back as null, so callers assert on the pointer before
    // they use it.
    std::unique_ptr<Instance> open() {
        void* record = library->create();
        EXPECT_NE(record, nullptr);
        return record ? std::make_unique<Instance>(record) : nullptr;
    }

    static PluginLibrary* library;
};

PluginLibrary* PluginHost::library = nullptr;

TEST_F(PluginHost, BothEntriesMakeAnInstanceAfterAskingTheHostVersion) {
    for (const char* name : {"VSTPluginMain", "main"}) {
        ASSERT_NE(library->entry(name), nullptr) << name;
        // SetUp's reset covers the first pass alone; without this one the second entry would find
        // 2 version requests in place of 1.
        test_host::resetHostState();
        void* record = library->create(name);
        ASSERT_NE(record, nullptr) << name;
        EXPECT_EQ(test_host::hostState().versionRequests, 1) << name;
        Instance plugin(record);
        EXPECT_EQ(plugin.magic(), kMagic) << name;
    }
}

TEST_F(PluginHost, AHostAnsweringVersionZeroGetsNothing) {
    test_host::hostState().version = 0;
    EXPECT_EQ(library->create("VSTPluginMain"), nullptr);
    EXPECT_EQ(library->create("main"), nullptr);
    EXPECT_EQ(test_host::hostState().versionRequests, 2);
    // No object was made: its constructor would have asked for the time.
    EXPECT_EQ(test_host::hostState().timeRequests, 0);
}

TEST_F(PluginHost, RecordFieldsAtTheirOffsets) {
    std::unique_ptr<Instance> plugin = open();
    ASSERT_TRUE(plugin);
    const test_host::RecordLayout& at = test_host::recordLayout();
    EXPECT_EQ(plugin->readInt(at.magic), kMagic);
    EXPECT_EQ(plugin->readInt(at.numPrograms), 512);
    EXPECT_EQ(plugin->readInt(at.numParams), 176);
    EXPECT_EQ(plugin->readInt(at.numInputs), 0);
    EXPECT_EQ(plugin->readInt(at.numOutputs), 2);
    EXPECT_EQ(plugin->readInt(at.uniqueId), kUniqueId);
    // With the editor bit masked out the rest must equal 8 + 16 + 256 = 280 exactly, so an extra
    // flag fails as well as a missing one.
    EXPECT_EQ(plugin->flags() & ~kHasEditor, kSynthFlags);
    // The has-editor flag says whether the editor has a rectangle to give.
    void* rect = nullptr;
    const bool hasRect = plugin->dispatch(test_host::kEditGetRect, 0, 0, &rect) != 0;
    EXPECT_EQ((plugin->flags() & kHasEditor) != 0, hasRect);
    for (std::size_t offset : {at.dispatcher, at.process, at.setParameter, at.getParameter,
                               at.object, at.processReplacing}) {
        EXPECT_NE(plugin->readPointer(offset), nullptr) << offset;
    }
}

TEST_F(PluginHost, NamesVersionsAndCategory) {
    std::unique_ptr<Instance> plugin = open();
    ASSERT_TRUE(plugin);
    EXPECT_EQ(plugin->text(test_host::kGetEffectName), "Quorvel2");
    EXPECT_EQ(plugin->text(test_host::kGetVendorString), "Brindlewax");
    EXPECT_EQ(plugin->text(test_host::kGetProductString), "Quorvel2");
    EXPECT_EQ(plugin->dispatch(test_host::kGetVendorVersion), 0x20000);
    EXPECT_EQ(plugin->dispatch(test_host::kGetPlugCategory), 2);
    EXPECT_EQ(plugin->dispatch(test_host::kGetVstVersion), 2200);
}

TEST_F(PluginHost, CanDo) {
    std::unique_ptr<Instance> plugin = open();
    ASSERT_TRUE(plugin);
    // The last row is a supported text with one letter added, so an answer based on a matching
    // prefix would fail here.
    const struct {
        const char* text;
        intptr_t answer;
    } cases[] = {
        {"receiveVstEvents", 1},
        {"receiveVstMidiEvent", 1},
        {"sendVstMidiEvent", -1},
        {"sendVstEvents", -1},
        {"receiveVstTimeInfo", -1},
        {"bypass", -1},
        {"", -1},
        {"receiveVstEventsX", -1},
    };
    for (const auto& c : cases) {
        char text[64];
        std::strcpy(text, c.text);
        EXPECT_EQ(plugin->dispatch(test_host::kCanDo, 0, 0, text), c.answer) << c.text;
    }
}

TEST_F(PluginHost, ProgramNamesAndSelection) {
    std::unique_ptr<Instance> plugin = open();
    ASSERT_TRUE(plugin);
    EXPECT_EQ(plugin->text(test_host::kGetProgramName), "Lavender Myst");
    // The rows step over both ends of 0..511 and over 63/64, where the named programs give way to
    // InitProg. An index outside answers 0 and must not write, which the "untouched" prefill makes
    // visible.
    const struct {
        int32_t index;
        intptr_t answer;
        const char* name;
    } cases[] = {
        {0, 1, "Lavender Myst"}, {41, 1, "303 Hardcore"}, {63, 1, "Infinity"},  {64, 1, "InitProg"},
        {511, 1, "InitProg"},    {512, 0, "untouched"},   {-1, 0, "untouched"},
    };
    for (const auto& c : cases) {
        char text[300] = "untouched";
        EXPECT_EQ(plugin->dispatch(test_host::kGetProgramNameIndexed, c.index, 0, text), c.answer)
            << c.index;
        EXPECT_STREQ(text, c.name) << c.index;
    }
    plugin->dispatch(test_host::kSetProgram, 0, 10);
    EXPECT_EQ(plugin->dispatch(test_host::kGetProgram), 10);
    EXPECT_EQ(plugin->text(test_host::kGetProgramName), "Saw Unison Lead");
    // -1, -2 and -5 are the numbers tests/test_preset_files.cpp uses for copy, paste and loading a
    // map. Neither they nor numbers past 511 may move the selection from 10.
    for (intptr_t outside : {-1, -2, -5, 512, 100000}) {
        plugin->dispatch(test_host::kSetProgram, 0, outside);
        EXPECT_EQ(plugin->dispatch(test_host::kGetProgram), 10) << outside;
    }
}

TEST_F(PluginHost, OutputPinProperties) {
    std::unique_ptr<Instance> plugin = open();
    ASSERT_TRUE(plugin);
    // The 128-byte record: label at 0, flags at 64, arrangement at 68, short label at 72.
    const struct {
        int32_t index;
        const char* label;
        const char* shortLabel;
    } pins[] = {{0, "Quorvel2 L Out", "Qvl2L"}, {1, "Quorvel2 R Out", "Qvl2R"}};
    for (const auto& pin : pins) {
        unsigned char record[128];
        // A known fill tells the bytes the plug-in writes from those it leaves alone.
        std::memset(record, 0x5A, sizeof(record));
        EXPECT_EQ(plugin->dispatch(test_host::kGetOutputProperties, pin.index, 0, record), 1);
        EXPECT_STREQ(reinterpret_cast<const char*>(record), pin.label);
        int32_t flags;
        int32_t arrangement;
        // Copied out because a byte array does not promise the alignment an int32_t read through a
        // cast pointer needs.
        std::memcpy(&flags, record + 64, 4);
        std::memcpy(&arrangement, record + 68, 4);
        EXPECT_EQ(flags, 3);
        EXPECT_EQ(arrangement, 0x5A5A5A5A);  // left alone
        EXPECT_STREQ(reinterpret_cast<const char*>(record + 72), pin.shortLabel);
    }
    for (int32_t outside : {2, -1, 100}) {
        unsigned char record[128];
        std::memset(record, 0x5A, sizeof(record));
        EXPECT_EQ(plugin->dispatch(test_host::kGetOutputProperties, outside, 0, record), 0);
        for (unsigned char byte : record) {
            // ASSERT ends the test at the first changed byte, where EXPECT could report up to 128
            // of them.
            ASSERT_EQ(byte, 0x5A) << outside;
        }
    }
}

TEST_F(PluginHost, ParametersThroughTheRecord) {
    std::unique_ptr<Instance> plugin = open();
    ASSERT_TRUE(plugin);
    plugin->setParameter(Param::FilterCutoff, 0.25f);
    EXPECT_EQ(plugin->getParameter(Param::FilterCutoff), 0.25f);
    EXPECT_FLOAT_EQ(plugin->getParameter(Param::mapControl(0)), 0.005f);
    EXPECT_FLOAT_EQ(plugin->getParameter(Param::mapParameter(15)), 0.995f);
    EXPECT_EQ(plugin->text(test_host::kGetParamName, 0), "Wave1");
    EXPECT_FALSE(plugin->text(test_host::kGetParamDisplay, 33).empty());
}

TEST_F(PluginHost, PlaysAndAsksForMidiOnResume) {
    std::unique_ptr<Instance> plugin = open();
    ASSERT_TRUE(plugin);
    plugin->dispatch(test_host::kMainsChanged, 0, 1);
    EXPECT_EQ(test_host::hostState().wantMidiCalls, 1);
    plugin->sendMidi({{0, 0x90, 60, 100}});
    std::vector<float> left(512), right(512);
    float* outputs[2] = {left.data(), right.data()};
    plugin->processReplacing(outputs, 512);
    float peak = 0.0f;
    for (float sample : left) {
        peak = std::max(peak, std::fabs(sample));
    }
    EXPECT_GT(peak, 1e-4f);
    // The constructor accounts for one request, so a count above 1 shows that the time is asked
    // for again after construction.
    EXPECT_GT(test_host::hostState().timeRequests, 1);
}

// Renders in a fresh process; the two channels one after the other.
std::vector<float> renderInFreshProcess(int block, int frames,
                                        const std::vector<std::string>& midi) {
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char directory[] = "/tmp/quorvel-render-XXXXXX";
    if (!mkdtemp(directory)) {
        ADD_FAILURE() << "no temporary directory";
        return {};
    }
    const std::string output = std::string(directory) + "/render.raw";
    std::vector<std::string> arguments = {QUORVEL_RENDER_PROBE_PATH, QUORVEL_PLUGIN_PATH,
                                          std::to_string(block), std::to_string(frames), output};
    arguments.insert(arguments.end(), midi.begin(), midi.end());
    std::vector<char*> argv;
    // argv points into the strings themselves, so the pointers are taken after the last insert; a
    // later one could move the strings and leave them dangling.
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    int status = -1;
    // The order of the tests matters: waitpid runs only after a successful spawn, and the status
    // is decoded only once the child has been collected. A child ended by a signal fails at
    // WIFEXITED.
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0 ||
        waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "render with block " << block << " failed, status " << status;
        return {};
    }
    std::ifstream file(output, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    // The file goes first because rmdir removes empty folders only.
    std::remove(output.c_str());
    rmdir(directory);
    // The division drops a trailing partial float. A file that could not be opened yields no bytes
    // and so no samples, which the size check below reports.
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    EXPECT_EQ(samples.size(), static_cast<std::size_t>(2 * frames));
    return samples;
}

// Joins the fields with colons in decimal: message(128, 0x90, 67, 90) gives "128:144:67:90".
std::string message(int frame, int status, int data1, int data2) {
    return std::to_string(frame) + ":" + std::to_string(status) + ":" + std::to_string(data1) +
           ":" + std::to_string(data2);
}

// Chosen against the internal block of 64: single frames, 64 itself, its multiple 4096, and 37 and
// 100, which neither divide 64 nor are multiples of it.
constexpr int kBlockSizes[] = {1, 37, 64, 100, 4096};

TEST(HostBlockSize, EventsOnTheBlockGridGiveTheSameSamplesForEveryHostBlock) {
    const int frames = 8192;
    // Each frame is a multiple of 64 (7040 is 110 * 64), so an event meets an internal block edge
    // whichever host block carries it. Controller 64, the sustain pedal, goes down just before the
    // note-off for key 67 and up at 5120.
    const std::vector<std::string> midi = {
        message(0, 0x90, 60, 100),    message(128, 0x90, 67, 90), message(1024, 0xB0, 1, 100),
        message(1024, 0x90, 72, 110), message(2048, 0xE0, 0, 80), message(3072, 0x80, 60, 0),
        message(4096, 0xB0, 64, 127), message(4096, 0x80, 67, 0), message(5120, 0xB0, 64, 0),
        message(6400, 0x90, 48, 127), message(7040, 0x80, 48, 0),
    };
    const std::vector<float> reference = renderInFreshProcess(64, frames, midi);
    ASSERT_EQ(reference.size(), static_cast<std::size_t>(2 * frames));
    float peak = 0.0f;
    for (float sample : reference) {
        peak = std::max(peak, std::fabs(sample));
    }
    // Two silent renders would also be equal, so the reference must be audible before the
    // comparison means anything.
    ASSERT_GT(peak, 1e-3f);
    for (int block : kBlockSizes) {
        const std::vector<float> samples = renderInFreshProcess(block, frames, midi);
        ASSERT_EQ(samples.size(), reference.size()) << block;
        // Compares bits, which is stricter than comparing floats: 0.0 and -0.0 count as different
        // here.
        EXPECT_EQ(std::memcmp(samples.data(), reference.data(), samples.size() * sizeof(float)), 0)
            << "host block " << block;
    }
}

// An event off the grid acts at the start of an internal block: the block that
// holds its frame when that block is rendered in the call the event comes with
// (it moves earlier by frame % 64), else the next one (it moves later by
// 64 - frame % 64, at most 63 frames), when the host block handed out part of
// the event's block before the event arrived.
TEST(HostBlockSize, EventsOffTheGridMoveToTheBlockBeforeOrAfter) {
    const int frames = 4096;
    const int eventFrame = 1000;  // 15 * 64 + 40
    const int before = eventFrame / 64 * 64;
    const int after = before + 64;
    auto script = [](int frame) {
        return std::vector<std::string>{message(frame, 0x90, 60, 100), message(3072, 0x80, 60, 0)};
    };
    const std::vector<float> early = renderInFreshProcess(frames, frames, script(before));
    const std::vector<float> late = renderInFreshProcess(frames, frames, script(after));
    // If both references were the same, the loop below could not tell which way the event moved.
    ASSERT_NE(early, late);
    for (int block : kBlockSizes) {
        // The calls before the event's call rendered whole blocks up to here.
        const int callStart = eventFrame / block * block;
        // Rounds the call's start up to whole internal blocks. Block 37 starts its call at 999, so
        // 1024 frames are rendered and the event at 1000 moves later; block 64 starts at 960,
        // nothing past 960 is rendered, and it moves earlier to 960.
        const int renderedBefore = (callStart + 63) / 64 * 64;
        const bool movesEarlier = before >= renderedBefore;
        const std::vector<float> samples = renderInFreshProcess(block, frames, script(eventFrame));
        EXPECT_EQ(samples, movesEarlier ? early : late) << "host block " << block;
    }
}

}  // namespace
