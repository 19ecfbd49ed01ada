// The VST 2 layer as a host sees it: the record's bytes at the interface's
// offsets (read from raw memory, not through our declarations), the mapping of
// dispatcher opcodes to the virtual operations, the text limits, the range
// checks and the host calls.

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "platform/vst2/AEffEditor.h"
#include "platform/vst2/AudioEffectX.h"
#include "platform/vst2/VstOpcodes.h"

namespace {

// ---------------------------------------------------------------------------
// Raw memory access, the way a host that has only the interface tables would.

template <typename T>
T readAt(const void* base, std::size_t offset) {
    // Copying the bytes avoids forming a typed pointer into the record, so neither alignment nor
    // aliasing rules matter. T has to be trivially copyable.
    T value;
    std::memcpy(&value, static_cast<const unsigned char*>(base) + offset, sizeof(value));
    return value;
}

template <typename T>
void writeAt(void* base, std::size_t offset, T value) {
    std::memcpy(static_cast<unsigned char*>(base) + offset, &value, sizeof(value));
}

// Byte offsets of the record's fields, with its total size last. The tables below fill this by
// position, so the member order here and the number order there must change together.
struct RecordOffsets {
    std::size_t magic, dispatcher, process, setParameter, getParameter, numPrograms, numParams,
        numInputs, numOutputs, flags, resvd1, resvd2, initialDelay, realQualities, offQualities,
        ioRatio, object, user, uniqueID, version, processReplacing, processDoubleReplacing, future,
        size;
};

#if INTPTR_MAX == INT64_MAX
// With 8-byte pointers the 4-byte magic is followed by 4 bytes of padding, so dispatcher starts at
// 8. The same happens after flags at 56, which puts resvd1 at 64.
constexpr RecordOffsets kRecord{0,  8,  16, 24, 32, 40,  44,  48,  52,  56,  64,  72,
                                80, 84, 88, 92, 96, 104, 112, 116, 120, 128, 136, 192};
#else
// With 4-byte pointers each field up to future takes 4 bytes, so the offsets rise evenly without
// padding.
constexpr RecordOffsets kRecord{0,  4,  8,  12, 16, 20, 24, 28, 32, 36, 40, 44,
                                48, 52, 56, 60, 64, 68, 72, 76, 80, 84, 88, 144};
#endif
// The reserved tail has the same length in both layouts: 192 - 136 and 144 - 88 are both 56.
constexpr std::size_t kFutureBytes = 56;

using DispatcherFn = VstIntPtr (*)(AEffect*, VstInt32, VstInt32, VstIntPtr, void*, float);
using ProcessFn = void (*)(AEffect*, float**, float**, VstInt32);
using SetParameterFn = void (*)(AEffect*, VstInt32, float);
using GetParameterFn = float (*)(AEffect*, VstInt32);

// Calls the dispatcher through the pointer stored in the record, as a host does. This path differs
// from calling plugin->dispatcher: effClose sent through here also deletes the plug-in, after
// which effect must not be used.
VstIntPtr rawDispatch(AEffect* effect, VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0,
                      void* ptr = nullptr, float opt = 0.0f) {
    auto fn = readAt<DispatcherFn>(effect, kRecord.dispatcher);
    return fn(effect, opcode, index, value, ptr, opt);
}

// ---------------------------------------------------------------------------
// Fake host: records every callback and gives fixed answers.

struct HostCall {
    // The arguments of one callback exactly as they arrived. ptr is kept as a pointer, not as a
    // copy of what it points to, so a test may read through it only while the target still exists.
    AEffect* effect;
    VstInt32 opcode;
    VstInt32 index;
    VstIntPtr value;
    void* ptr;
    float opt;
};

struct FakeHost {
    std::vector<HostCall> calls;
    // When false, audioMasterGetTime answers 0, which the plug-in side must turn into a null time
    // info.
    bool giveTime = true;
    // The time info as raw bytes, filled by offset with writeAt. It is aligned for the doubles
    // inside, because the plug-in reads the same memory through VstTimeInfo.
    alignas(8) unsigned char timeBytes[88] = {};

    // The host is shared by the tests in this program, so calls, giveTime and the time bytes left
    // by one test would leak into the next without this.
    void reset() {
        calls.clear();
        giveTime = true;
        std::memset(timeBytes, 0, sizeof(timeBytes));
    }
};

// Global because the callback is a plain function whose arguments leave no place for a test's own
// object.
FakeHost host;

VstIntPtr fakeHostCallback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                           void* ptr, float opt) {
    // Recorded before the answer is chosen, so opcodes that fall through to 0 are logged too.
    host.calls.push_back({effect, opcode, index, value, ptr, opt});
    switch (opcode) {
        case audioMasterVersion:
            return 2400;
        case audioMasterGetTime:
            // The address travels back as an integer. It stays valid after the call because
            // timeBytes lives in the global host.
            return host.giveTime ? reinterpret_cast<VstIntPtr>(host.timeBytes) : 0;
        case audioMasterWantMidi:
        case audioMasterBeginEdit:
        case audioMasterEndEdit:
        case audioMasterCanDo:
            return 1;
        default:
            return 0;
    }
}

// ---------------------------------------------------------------------------
// Stand-in plug-in: every virtual records its call and gives a telling answer.

struct Call {
    // One virtual call as StandInPlugin saw it. index also carries a lone integer argument such as
    // a program number or a frame count, while value carries float arguments and the category of
    // getProgramNameIndexed.
    std::string name;
    VstInt32 index = 0;
    double value = 0.0;
    std::string text;
};

// The range tests build on these counts: 511 is the last valid program and 175 the last valid
// parameter, so 512 and 176 must be refused.
constexpr VstInt32 kPrograms = 512;
constexpr VstInt32 kParams = 176;
// Packs the characters with the first in the highest byte: 0x57, 0x71, 0x37 and 0x72 give
// 0x57713772, the number the record test expects.
constexpr VstInt32 kUniqueId = ('W' << 24) | ('q' << 16) | ('7' << 8) | 'r';

// Overrides log their call and return answers that are easy to tell apart, so a test can see both
// which virtual a host request reached and whether its answer came back unchanged. Tests that
// compare the log clear it or start from a fresh plug-in.
class StandInPlugin : public AudioEffectX {
public:
    std::vector<Call> log;
    std::string textOut = "txt";  // what the text getters write
    // If set, the destructor writes true here. The bool must outlive the plug-in, so tests that
    // use it end the plug-in's life inside their own body.
    bool* destroyed = nullptr;

    // These calls fix the values the record test reads back: no inputs, two outputs, and the flags
    // 8 for mono, 16 for replacing and 256 for a synth.
    explicit StandInPlugin(audioMasterCallback master) : AudioEffectX(master, kPrograms, kParams) {
        setNumInputs(0);
        setNumOutputs(2);
        setUniqueID(kUniqueId);
        canMono();
        canProcessReplacing();
        isSynth();
    }
    ~StandInPlugin() override {
        if (destroyed) {
            *destroyed = true;
        }
    }

    using AudioEffect::curProgram;

    void record(std::string name, VstInt32 index = 0, double value = 0.0, std::string text = {}) {
        log.push_back({std::move(name), index, value, std::move(text)});
    }
    // Copies textOut at full length and knows nothing of the limits. The length test uses this to
    // hand the layer far more text than the host may receive.
    void writeText(char* buffer) { std::strcpy(buffer, textOut.c_str()); }

    void open() override { record("open"); }
    void close() override { record("close"); }
    void setParameter(VstInt32 index, float value) override {
        record("setParameter", index, value);
    }
    float getParameter(VstInt32 index) override {
        record("getParameter", index);
        return 0.25f;
    }
    VstInt32 getProgram() override {
        record("getProgram");
        // Nothing sets 42, so seeing it in a result proves that the answer came from this override
        // and not from the base's stored program.
        return 42;
    }
    void setProgram(VstInt32 program) override { record("setProgram", program); }
    void setProgramName(const char* name) override { record("setProgramName", 0, 0.0, name); }
    void getProgramName(char* name) override {
        record("getProgramName");
        writeText(name);
    }
    void getParameterLabel(VstInt32 index, char* label) override {
        record("getParameterLabel", index);
        writeText(label);
    }
    void getParameterDisplay(VstInt32 index, char* text) override {
        record("getParameterDisplay", index);
        writeText(text);
    }
    void getParameterName(VstInt32 index, char* text) override {
        record("getParameterName", index);
        writeText(text);
    }
    void setSampleRate(float rate) override { record("setSampleRate", 0, rate); }
    void setBlockSize(VstInt32 size) override { record("setBlockSize", size); }
    void suspend() override { record("suspend"); }
    void resume() override { record("resume"); }
    void process(float**, float**, VstInt32 frames) override { record("process", frames); }
    void processReplacing(float**, float**, VstInt32 frames) override {
        record("processReplacing", frames);
    }
    VstInt32 processEvents(VstEvents* events) override {
        // Reads through the pointer without a check, so it relies on the dispatcher to hold back a
        // null event list.
        record("processEvents", events->numEvents);
        return 1;
    }
    bool canParameterBeAutomated(VstInt32 index) override {
        record("canParameterBeAutomated", index);
        return true;
    }
    bool string2parameter(VstInt32 index, char* text) override {
        record("string2parameter", index, 0.0, text);
        return true;
    }
    bool getProgramNameIndexed(VstInt32 category, VstInt32 index, char* text) override {
        record("getProgramNameIndexed", index, category);
        writeText(text);
        return true;
    }
    // Fills only the labels and the flags. The other fields stay as the host left them, which the
    // output properties test checks byte by byte.
    bool getOutputProperties(VstInt32 index, VstPinProperties* properties) override {
        record("getOutputProperties", index);
        std::strcpy(properties->label, "Out");
        std::strcpy(properties->shortLabel, "O");
        properties->flags = kVstPinIsActive | kVstPinIsStereo;
        return true;
    }
    VstPlugCategory getPlugCategory() override {
        record("getPlugCategory");
        return kPlugCategSynth;
    }
    bool setBypass(bool onOff) override {
        record("setBypass", onOff ? 1 : 0);
        // Returning false makes the dispatcher answer 0, as the effSetBypass row expects, although
        // the call did arrive.
        return false;
    }
    bool getEffectName(char* name) override {
        record("getEffectName");
        writeText(name);
        return true;
    }
    bool getVendorString(char* text) override {
        record("getVendorString");
        writeText(text);
        return true;
    }
    bool getProductString(char* text) override {
        record("getProductString");
        writeText(text);
        return true;
    }
    VstInt32 getVendorVersion() override {
        record("getVendorVersion");
        return 0x20000;
    }
    VstInt32 canDo(const char* text) override {
        record("canDo", 0, 0.0, text);
        // A negative answer checks that the sign survives on the way back to the host.
        return -1;
    }
    VstInt32 getTailSize() override {
        record("getTailSize");
        return 7;
    }
    VstInt32 getVstVersion() override {
        record("getVstVersion");
        // Differs from the 2200 that BarePlugin reports, so an override can be told from the
        // default.
        return 2201;
    }
    VstInt32 startProcess() override {
        record("startProcess");
        return 0;
    }
    VstInt32 stopProcess() override {
        record("stopProcess");
        return 0;
    }
    bool setProcessPrecision(VstInt32 precision) override {
        record("setProcessPrecision", precision);
        return true;
    }
    VstInt32 getNumMidiInputChannels() override {
        record("getNumMidiInputChannels");
        return 16;
    }
};

// A plug-in that overrides nothing: shows the layer's defaults.
class BarePlugin : public AudioEffectX {
public:
    // The small default counts matter to the tests: program 3 and parameter 2 are the last valid
    // ones. A negative count may be passed to check how the base handles it.
    explicit BarePlugin(audioMasterCallback master, VstInt32 programs = 4, VstInt32 params = 3)
        : AudioEffectX(master, programs, params) {}
    using AudioEffect::isEditorOpcode;
};

// Records what the editor opcodes deliver. Opening and closing are passed on to the base class, so
// the base's window tracking is tested together with the dispatcher.
class StandInEditor : public AEffEditor {
public:
    // The order is top, left, bottom, right, so this is 310 high and 718 wide.
    ERect rect{0, 0, 310, 718};
    int idles = 0;
    std::vector<std::string> log;
    VstKeyCode lastKey{};
    bool* destroyed = nullptr;

    explicit StandInEditor(AudioEffect* effect) : AEffEditor(effect) {}
    ~StandInEditor() override {
        if (destroyed) {
            *destroyed = true;
        }
    }
    // Hands out the address of the editor's own member, which is valid only as long as the editor
    // itself.
    bool getRect(ERect** out) override {
        *out = &rect;
        return true;
    }
    bool open(void* ptr) override {
        log.push_back("open");
        // The base call is what remembers the window; without it isOpen and getSystemWindow would
        // not reflect the opening.
        return AEffEditor::open(ptr);
    }
    void close() override {
        log.push_back("close");
        AEffEditor::close();
    }
    // Counted but not logged, so idle calls do not appear in the sequence that the editor test
    // compares.
    void idle() override { ++idles; }
    bool onKeyDown(VstKeyCode& key) override {
        // Copied because the test inspects the key after the dispatch has returned.
        lastKey = key;
        log.push_back("keyDown");
        return true;
    }
};

// Gives each test its own plug-in, with its record in effect. Only plugin is deleted at the end,
// so effect must not be used once the plug-in is gone.
class Vst2Layout : public ::testing::Test {
protected:
    void SetUp() override {
        // Cleared before the plug-in is built, so a host call made during construction would stay
        // in the list. Tests that compare the whole list thus also require that construction makes
        // none.
        host.reset();
        plugin = new StandInPlugin(fakeHostCallback);
        effect = plugin->getAeffect();
    }
    // A test whose plug-in has already been deleted must set plugin to null; deleting null does
    // nothing, while a stale pointer would be deleted twice.
    void TearDown() override { delete plugin; }

    StandInPlugin* plugin = nullptr;
    AEffect* effect = nullptr;
};

// ---------------------------------------------------------------------------
// The record.

TEST_F(Vst2Layout, RecordBytesSitAtTheInterfaceOffsets) {
    // The size is checked as well as the offsets, since a field added at the end would leave the
    // earlier offsets unchanged.
    EXPECT_EQ(sizeof(AEffect), kRecord.size);
    EXPECT_EQ(readAt<int32_t>(effect, kRecord.magic), 0x56737450);
    const auto* bytes = reinterpret_cast<const unsigned char*>(effect);
    // The same number seen as bytes: in little-endian order 0x56737450 is stored as 50 74 73 56,
    // which reads "PtsV".
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), 4), "PtsV");

    EXPECT_EQ(readAt<int32_t>(effect, kRecord.numPrograms), 512);
    EXPECT_EQ(readAt<int32_t>(effect, kRecord.numParams), 176);
    EXPECT_EQ(readAt<int32_t>(effect, kRecord.numInputs), 0);
    EXPECT_EQ(readAt<int32_t>(effect, kRecord.numOutputs), 2);
    EXPECT_EQ(readAt<int32_t>(effect, kRecord.flags), 8 | 16 | 256);
    EXPECT_EQ(readAt<intptr_t>(effect, kRecord.resvd1), 0);
    EXPECT_EQ(readAt<intptr_t>(effect, kRecord.resvd2), 0);
    EXPECT_EQ(readAt<int32_t>(effect, kRecord.initialDelay), 0);
    EXPECT_EQ(readAt<int32_t>(effect, kRecord.realQualities), 0);
    EXPECT_EQ(readAt<int32_t>(effect, kRecord.offQualities), 0);
    EXPECT_EQ(readAt<float>(effect, kRecord.ioRatio), 1.0f);
    // Compares addresses: the record must lead back to the very object that owns it.
    EXPECT_EQ(readAt<void*>(effect, kRecord.object), static_cast<void*>(plugin));
    EXPECT_EQ(readAt<void*>(effect, kRecord.user), nullptr);
    EXPECT_EQ(readAt<int32_t>(effect, kRecord.uniqueID), 0x57713772);
    EXPECT_NE(readAt<int32_t>(effect, kRecord.version), 0);
    // Checked byte by byte, so a field that strays into the reserved tail is reported with its
    // position.
    for (std::size_t i = 0; i < kFutureBytes; ++i) {
        EXPECT_EQ(bytes[kRecord.future + i], 0) << "future byte " << i;
    }
    // Each entry point must be filled, even processDoubleReplacing, although this plug-in never
    // announced double precision.
    for (std::size_t slot :
         {kRecord.dispatcher, kRecord.process, kRecord.setParameter, kRecord.getParameter,
          kRecord.processReplacing, kRecord.processDoubleReplacing}) {
        EXPECT_NE(readAt<void*>(effect, slot), nullptr) << "slot at " << slot;
    }
}

TEST_F(Vst2Layout, RecordSetupCallsChangeTheRawFields) {
    // The setters run after effect was fetched, so this also shows that they write into the same
    // record the host already holds.
    plugin->setNumInputs(3);
    plugin->setNumOutputs(5);
    plugin->setInitialDelay(64);
    plugin->setUniqueID(1234);
    // Clears bit 8 and has to leave the others: 8 | 16 | 256 becomes 16 | 256, and the next two
    // calls add 32 and 4096.
    plugin->canMono(false);
    plugin->programsAreChunks();
    plugin->canDoubleReplacing();
    EXPECT_EQ(readAt<int32_t>(effect, kRecord.numInputs), 3);
    EXPECT_EQ(readAt<int32_t>(effect, kRecord.numOutputs), 5);
    EXPECT_EQ(readAt<int32_t>(effect, kRecord.initialDelay), 64);
    EXPECT_EQ(readAt<int32_t>(effect, kRecord.uniqueID), 1234);
    EXPECT_EQ(readAt<int32_t>(effect, kRecord.flags), 16 | 32 | 256 | 4096);
}

TEST_F(Vst2Layout, SlotsReadFromRawBytesReachTheVirtuals) {
    float left[4] = {}, right[4] = {};
    // The plug-in has no inputs, so null is passed for them below. StandInPlugin ignores the
    // buffers and logs the frame counts, 4 and 3, which tell the two process slots apart.
    float* outs[2] = {left, right};

    readAt<SetParameterFn>(effect, kRecord.setParameter)(effect, 3, 0.75f);
    float got = readAt<GetParameterFn>(effect, kRecord.getParameter)(effect, 9);
    readAt<ProcessFn>(effect, kRecord.process)(effect, nullptr, outs, 4);
    readAt<ProcessFn>(effect, kRecord.processReplacing)(effect, nullptr, outs, 3);
    VstIntPtr version = rawDispatch(effect, effGetVstVersion);

    EXPECT_FLOAT_EQ(got, 0.25f);
    EXPECT_EQ(version, 2201);
    // The exact count shows that no slot calls a second virtual on the side.
    ASSERT_EQ(plugin->log.size(), 5u);
    EXPECT_EQ(plugin->log[0].name, "setParameter");
    EXPECT_EQ(plugin->log[0].index, 3);
    EXPECT_FLOAT_EQ(plugin->log[0].value, 0.75);
    EXPECT_EQ(plugin->log[1].name, "getParameter");
    EXPECT_EQ(plugin->log[1].index, 9);
    EXPECT_EQ(plugin->log[2].name, "process");
    EXPECT_EQ(plugin->log[2].index, 4);
    EXPECT_EQ(plugin->log[3].name, "processReplacing");
    EXPECT_EQ(plugin->log[3].index, 3);
    EXPECT_EQ(plugin->log[4].name, "getVstVersion");
}

TEST_F(Vst2Layout, CloseThroughTheRecordCallsCloseThenDeletesTheObject) {
    bool destroyed = false;
    // The flag is a local, so it is still readable once the object is gone.
    plugin->destroyed = &destroyed;
    // From here on both plugin and effect dangle; only the returned value and the flag may be
    // used.
    VstIntPtr result = rawDispatch(effect, effClose);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(destroyed);
    plugin = nullptr;  // deleted by the close
}

// ---------------------------------------------------------------------------
// Dispatcher mapping.

struct MappingCase {
    // One dispatcher request and the single log entry it must cause. expectedIndex and
    // expectedValue follow the places StandInPlugin logs to, not the request: effSetProgram with
    // value 5 is expected as index 5.
    VstInt32 opcode;
    VstInt32 index;
    VstIntPtr value;
    float opt;
    const char* expectedCall;
    VstInt32 expectedIndex;
    double expectedValue;
    VstIntPtr expectedResult;
};

// Where an argument travels depends on the opcode: the sample rate comes in opt, the block size in
// value and a parameter number in index. effMainsChanged selects between two virtuals by value,
// with 1 for resume and 0 for suspend. For effGetProgramNameIndexed the index 7 names the program
// and the value -1 the category.
TEST_F(Vst2Layout, DispatcherMapsOpcodesToTheirVirtuals) {
    const MappingCase cases[] = {
        {effOpen, 0, 0, 0, "open", 0, 0, 0},
        {effSetProgram, 0, 5, 0, "setProgram", 5, 0, 0},
        {effGetProgram, 0, 0, 0, "getProgram", 0, 0, 42},
        {effGetProgramName, 0, 0, 0, "getProgramName", 0, 0, 0},
        {effGetParamLabel, 3, 0, 0, "getParameterLabel", 3, 0, 0},
        {effGetParamDisplay, 4, 0, 0, "getParameterDisplay", 4, 0, 0},
        {effGetParamName, 175, 0, 0, "getParameterName", 175, 0, 0},
        {effSetSampleRate, 0, 0, 48000.0f, "setSampleRate", 0, 48000.0, 0},
        {effSetBlockSize, 0, 512, 0, "setBlockSize", 512, 0, 0},
        {effMainsChanged, 0, 1, 0, "resume", 0, 0, 0},
        {effMainsChanged, 0, 0, 0, "suspend", 0, 0, 0},
        {effCanBeAutomated, 2, 0, 0, "canParameterBeAutomated", 2, 0, 1},
        {effGetProgramNameIndexed, 7, -1, 0, "getProgramNameIndexed", 7, -1, 1},
        {effGetOutputProperties, 1, 0, 0, "getOutputProperties", 1, 0, 1},
        {effGetPlugCategory, 0, 0, 0, "getPlugCategory", 0, 0, 2},
        {effSetBypass, 0, 1, 0, "setBypass", 1, 0, 0},
        {effGetEffectName, 0, 0, 0, "getEffectName", 0, 0, 1},
        {effGetVendorString, 0, 0, 0, "getVendorString", 0, 0, 1},
        {effGetProductString, 0, 0, 0, "getProductString", 0, 0, 1},
        {effGetVendorVersion, 0, 0, 0, "getVendorVersion", 0, 0, 0x20000},
        {effGetTailSize, 0, 0, 0, "getTailSize", 0, 0, 7},
        {effGetVstVersion, 0, 0, 0, "getVstVersion", 0, 0, 2201},
        {effStartProcess, 0, 0, 0, "startProcess", 0, 0, 0},
        {effStopProcess, 0, 0, 0, "stopProcess", 0, 0, 0},
        {effSetProcessPrecision, 0, 1, 0, "setProcessPrecision", 1, 0, 1},
        {effGetNumMidiInputChannels, 0, 0, 0, "getNumMidiInputChannels", 0, 0, 16},
        {effClose, 0, 0, 0, "close", 0, 0, 0},
    };
    for (const MappingCase& c : cases) {
        SCOPED_TRACE(c.expectedCall + std::string(" via opcode ") + std::to_string(c.opcode));
        plugin->log.clear();
        // Passed in each row, also to opcodes that ignore it. It must be large and aligned enough
        // for the biggest result written, which is the 128-byte pin properties.
        alignas(8) char buffer[512] = {};
        // Calls the member directly instead of the record's slot. For effClose this runs close()
        // without deleting the object, so the log can still be read and TearDown still owns the
        // plug-in.
        VstIntPtr result = plugin->dispatcher(c.opcode, c.index, c.value, buffer, c.opt);
        EXPECT_EQ(result, c.expectedResult);
        // An assertion, because the next lines index the first entry. It also fails when an opcode
        // reaches more than one virtual.
        ASSERT_EQ(plugin->log.size(), 1u);
        EXPECT_EQ(plugin->log[0].name, c.expectedCall);
        EXPECT_EQ(plugin->log[0].index, c.expectedIndex);
        EXPECT_DOUBLE_EQ(plugin->log[0].value, c.expectedValue);
    }
}

TEST_F(Vst2Layout, TextsAndEventsReachTheirVirtuals) {
    char name[] = "Lavender Myst";
    plugin->dispatcher(effSetProgramName, 0, 0, name, 0);
    char canDoText[] = "receiveVstMidiEvent";
    VstIntPtr canDo = plugin->dispatcher(effCanDo, 0, 0, canDoText, 0);
    char numberText[] = "0.5";
    VstIntPtr parsed = plugin->dispatcher(effString2Parameter, 6, 0, numberText, 0);
    VstMidiEvent midi{};
    midi.type = kVstMidiType;
    VstEvents events{};
    events.numEvents = 1;
    // Events are listed as pointers to the general type, and the type field tells the receiver
    // that the bytes really form a MIDI event.
    events.events[0] = reinterpret_cast<VstEvent*>(&midi);
    VstIntPtr taken = plugin->dispatcher(effProcessEvents, 0, 0, &events, 0);

    EXPECT_EQ(canDo, -1);
    EXPECT_EQ(parsed, 1);
    EXPECT_EQ(taken, 1);
    ASSERT_EQ(plugin->log.size(), 4u);
    EXPECT_EQ(plugin->log[0].name, "setProgramName");
    EXPECT_EQ(plugin->log[0].text, "Lavender Myst");
    EXPECT_EQ(plugin->log[1].name, "canDo");
    EXPECT_EQ(plugin->log[1].text, "receiveVstMidiEvent");
    EXPECT_EQ(plugin->log[2].name, "string2parameter");
    EXPECT_EQ(plugin->log[2].index, 6);
    EXPECT_EQ(plugin->log[2].text, "0.5");
    EXPECT_EQ(plugin->log[3].name, "processEvents");
    // The logged index is numEvents, so 1 shows that the event list itself arrived.
    EXPECT_EQ(plugin->log[3].index, 1);
}

TEST_F(Vst2Layout, UnhandledOpcodesAnswerZeroAndTouchNothing) {
    // No editor attached and no chunks: these opcodes have nothing to reach.
    const VstInt32 unhandled[] = {
        9,  13, 14, 15, 16, 17, 18, 19, 20, 21, 23, 24, 28, 30,  31, 32,        36,       37,
        38, 39, 40, 41, 42, 43, 46, 50, 53, 54, 55, 56, 57, 59,  60, 61,        62,       64,
        65, 66, 67, 68, 69, 70, 73, 74, 75, 76, 79, 80, 81, 200, -1, INT32_MAX, INT32_MIN};
    for (VstInt32 opcode : unhandled) {
        SCOPED_TRACE("opcode " + std::to_string(opcode));
        // Starts at zero, so any other byte found afterwards was written by the dispatcher.
        alignas(8) unsigned char buffer[1024] = {};
        plugin->log.clear();
        // Index, value and opt are nonzero, so an opcode wired up by mistake would have something
        // to act on. The extreme opcodes -1, INT32_MAX and INT32_MIN must end in the same zero
        // answer.
        EXPECT_EQ(rawDispatch(effect, opcode, 1, 1, buffer, 1.0f), 0);
        EXPECT_TRUE(plugin->log.empty());
        for (unsigned char b : buffer) {
            ASSERT_EQ(b, 0);
        }
    }
}

// Both ends of each range are tried, the first number past it and a negative one where it applies.
// Programs are numbered in value for effSetProgram but in index for effGetProgramNameIndexed.
TEST_F(Vst2Layout, IndicesOutsideTheirRangesNeverReachThePlugin) {
    alignas(8) char text[64];
    struct Case {
        VstInt32 opcode;
        VstInt32 index;
        VstIntPtr value;
    };
    const Case cases[] = {
        {effSetProgram, 0, -1},
        {effSetProgram, 0, 512},
        {effSetProgram, 0, INT32_MIN},
        {effGetParamName, -1, 0},
        {effGetParamDisplay, 176, 0},
        {effGetParamLabel, 1000, 0},
        {effCanBeAutomated, 176, 0},
        {effString2Parameter, -1, 0},
        {effGetProgramNameIndexed, 512, 0},
        {effGetProgramNameIndexed, -1, 0},
        {effGetOutputProperties, 2, 0},
        {effGetOutputProperties, -1, 0},
        {effGetInputProperties, 0, 0},  // the stand-in has no inputs
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("opcode " + std::to_string(c.opcode) + " index " + std::to_string(c.index));
        // A visible fill shows whether the buffer was touched; the final NUL keeps the string
        // comparison below inside the array.
        std::memset(text, 'x', sizeof(text));
        text[sizeof(text) - 1] = '\0';
        plugin->log.clear();
        EXPECT_EQ(plugin->dispatcher(c.opcode, c.index, c.value, text, 0), 0);
        EXPECT_TRUE(plugin->log.empty());
        // These three opcodes answer 0 even when they succeed, so the text is the host's only sign
        // of a refusal. effGetProgramNameIndexed and effGetOutputProperties answer 1 on success,
        // so there the 0 is enough.
        bool isParamText = c.opcode == effGetParamName || c.opcode == effGetParamDisplay ||
                           c.opcode == effGetParamLabel;
        if (isParamText) {
            EXPECT_STREQ(text, "");  // an empty text, not the host's old bytes
        } else {
            EXPECT_EQ(text[0], 'x');  // the host's buffer is left alone
        }
    }
#if INTPTR_MAX == INT64_MAX
    // A 64-bit program number must not wrap into range.
    plugin->log.clear();
    // Cut to 32 bits this number would be 3, a valid program, so the range check has to happen
    // before the value is narrowed.
    plugin->dispatcher(effSetProgram, 0, (VstIntPtr{1} << 32) + 3, nullptr, 0);
    EXPECT_TRUE(plugin->log.empty());
#endif
}

TEST_F(Vst2Layout, NullPointersAnswerZero) {
    // Index and value are 0 in the calls below, which is in range for these opcodes, so the null
    // pointer is the only possible reason for the refusal.
    const VstInt32 withPointer[] = {effSetProgramName,
                                    effGetProgramName,
                                    effGetParamName,
                                    effGetParamLabel,
                                    effGetParamDisplay,
                                    effProcessEvents,
                                    effString2Parameter,
                                    effGetProgramNameIndexed,
                                    effGetOutputProperties,
                                    effGetEffectName,
                                    effGetVendorString,
                                    effGetProductString,
                                    effCanDo};
    for (VstInt32 opcode : withPointer) {
        SCOPED_TRACE("opcode " + std::to_string(opcode));
        plugin->log.clear();
        EXPECT_EQ(plugin->dispatcher(opcode, 0, 0, nullptr, 0), 0);
        // The stronger of the two checks: effGetProgramName, for one, answers 0 on success too, so
        // only the empty log proves that the virtual was not called with null.
        EXPECT_TRUE(plugin->log.empty());
    }
}

// ---------------------------------------------------------------------------
// Text limits.

struct TextCase {
    // maxChars does not count the terminator, so an opcode with a limit of 24 may write 25 bytes.
    VstInt32 opcode;
    std::size_t maxChars;
};

TEST_F(Vst2Layout, TextsHandedOutAreCutToTheirLimitsAndTerminated) {
    const TextCase cases[] = {
        {effGetProgramName, 24},  {effGetProgramNameIndexed, 24}, {effGetParamName, 8},
        {effGetParamLabel, 8},    {effGetParamDisplay, 8},        {effGetEffectName, 31},
        {effGetVendorString, 63}, {effGetProductString, 63},
    };
    // Longer than the largest limit in the table, 63, so each opcode has to cut it.
    const std::string longText(200, 'a');
    for (const TextCase& c : cases) {
        SCOPED_TRACE("opcode " + std::to_string(c.opcode));
        for (const std::string& source : {longText, std::string("Short"), std::string()}) {
            unsigned char buffer[300];
            // A fill that occurs in none of the texts and is not zero, so both a missing
            // terminator and a stray write can be seen.
            std::memset(buffer, 0x55, sizeof(buffer));
            plugin->textOut = source;
            plugin->dispatcher(c.opcode, 0, 0, buffer, 0);
            // With a limit of 8, "Short" keeps its 5 characters and gets its NUL at byte 5, while
            // the long text keeps 8 and ends at byte 8.
            std::size_t expected = std::min(source.size(), c.maxChars);
            EXPECT_EQ(std::memcmp(buffer, source.data(), expected), 0);
            EXPECT_EQ(buffer[expected], 0);
            // The bytes after the terminator must be untouched even though the getter produced up
            // to 200 characters. The layer therefore cannot pass the host's buffer straight to the
            // getter.
            for (std::size_t i = expected + 1; i < sizeof(buffer); ++i) {
                ASSERT_EQ(buffer[i], 0x55) << "byte " << i << " written past the text";
            }
        }
    }
}

TEST_F(Vst2Layout, ProgramNameFromTheHostIsCutTo24Characters) {
    char longName[] = "A program name of forty characters......";
    plugin->dispatcher(effSetProgramName, 0, 0, longName, 0);
    ASSERT_EQ(plugin->log.size(), 1u);
    // The cut goes by count alone: the first 24 characters are "A program name of forty " with the
    // trailing space kept.
    EXPECT_EQ(plugin->log[0].text, std::string(longName, 24));
}

TEST(Vst2Strings, CopyKeepsAtMostTheLimitAndAlwaysEndsWithNul) {
    // A null source counts as an empty text, and a limit of 0 still writes the terminator, so the
    // destination needs maxChars + 1 bytes.
    struct Case {
        const char* source;
        std::size_t maxChars;
        const char* expected;
    };
    const Case cases[] = {
        {"Quorvel2", 8, "Quorvel2"},
        {"Quorvel2", 4, "Quor"},
        {"", 8, ""},
        {nullptr, 8, ""},
        {"abc", 0, ""},
    };
    for (const Case& c : cases) {
        char dest[16];
        std::memset(dest, '#', sizeof(dest));
        // Compares pointers: the function returns the destination it was given.
        EXPECT_EQ(vstStrncpy(dest, c.source, c.maxChars), dest);
        EXPECT_STREQ(dest, c.expected);
        // Only one NUL is written, unlike strncpy, which pads to the limit. For "Quor" the NUL is
        // at 4 and byte 5 still holds the fill.
        EXPECT_EQ(dest[std::strlen(c.expected) + 1], '#');
    }
}

// ---------------------------------------------------------------------------
// Pins, time info, host calls.

TEST_F(Vst2Layout, OutputPropertiesReachTheHostAtTheirOffsets) {
    unsigned char pin[128];
    // The fill makes later bytes meaningful: whatever still reads 0x55 was not written by the
    // call.
    std::memset(pin, 0x55, sizeof(pin));
    writeAt<int32_t>(pin, 68, 77);  // arrangementType: the plug-in leaves it alone
    ASSERT_EQ(plugin->dispatcher(effGetOutputProperties, 0, 0, pin, 0), 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(pin + 0), "Out");
    // 3 is the active bit 1 plus the stereo bit 2.
    EXPECT_EQ(readAt<int32_t>(pin, 64), 3);
    EXPECT_EQ(readAt<int32_t>(pin, 68), 77);
    EXPECT_STREQ(reinterpret_cast<const char*>(pin + 72), "O");
    // The plug-in writes just "O" and its NUL at 72 and 73, so a zero in the field's last byte
    // must come from the layer. The same holds for byte 63 of the long label.
    EXPECT_EQ(pin[79], 0);     // short label always terminated
    EXPECT_EQ(pin[63], 0);     // label always terminated
    EXPECT_EQ(pin[80], 0x55);  // future untouched
    EXPECT_EQ(sizeof(VstPinProperties), 128u);
}

TEST_F(Vst2Layout, TimeInfoIsReadAtTheInterfaceOffsets) {
    // Each value goes to a fixed byte offset and is read back below through the struct's fields,
    // so a shifted declaration gives a different number.
    writeAt<double>(host.timeBytes, 8, 48000.0);
    writeAt<double>(host.timeBytes, 32, 133.5);
    writeAt<int32_t>(host.timeBytes, 64, 7);
    writeAt<int32_t>(host.timeBytes, 68, 8);
    writeAt<int32_t>(host.timeBytes, 84, kVstTempoValid | kVstTimeSigValid);
    VstTimeInfo* info = plugin->getTimeInfo(kVstTempoValid);
    ASSERT_NE(info, nullptr);
    EXPECT_DOUBLE_EQ(info->sampleRate, 48000.0);
    EXPECT_DOUBLE_EQ(info->tempo, 133.5);
    EXPECT_EQ(info->timeSigNumerator, 7);
    EXPECT_EQ(info->timeSigDenominator, 8);
    // The host's flags are passed on whole: the request asked for tempo alone, 0x400, yet the time
    // signature bit 0x2000 is still there.
    EXPECT_EQ(info->flags, 0x400 | 0x2000);
    EXPECT_EQ(sizeof(VstTimeInfo), 88u);
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.calls[0].opcode, 7);
    // The requested mask travels in value, not in index.
    EXPECT_EQ(host.calls[0].value, 0x400);
    EXPECT_EQ(host.calls[0].effect, effect);

    // A host may have no time to give, so callers of getTimeInfo have to check the pointer on each
    // call.
    host.giveTime = false;
    EXPECT_EQ(plugin->getTimeInfo(kVstTempoValid), nullptr);
}

TEST_F(Vst2Layout, HostCallsCarryTheirOpcodesAndArguments) {
    // The order of the calls from here on must match the rows of the expected table, which is
    // compared position by position.
    EXPECT_EQ(plugin->getMasterVersion(), 2400);
    EXPECT_TRUE(plugin->wantEvents());
    plugin->setParameterAutomated(17, 0.625f);
    EXPECT_TRUE(plugin->beginEdit(4));
    EXPECT_TRUE(plugin->endEdit(4));
    plugin->updateDisplay();
    plugin->ioChanged();
    // Width goes into index and height into value, as the row with opcode 15 shows.
    plugin->sizeWindow(718, 310);
    EXPECT_EQ(plugin->canHostDo("sizeWindow"), 1);

    struct Expected {
        VstInt32 opcode, index;
        VstIntPtr value;
        float opt;
    };
    // Opcodes are written as plain numbers, so the check does not depend on the constants in our
    // own header. wantEvents sends 1 as its value, and the automated parameter sends its number in
    // index and the value in opt.
    const Expected expected[] = {{1, 0, 0, 0},  {6, 0, 1, 0},      {0, 17, 0, 0.625f},
                                 {43, 4, 0, 0}, {44, 4, 0, 0},     {42, 0, 0, 0},
                                 {13, 0, 0, 0}, {15, 718, 310, 0}, {37, 0, 0, 0}};
    // Must stop the test on a mismatch, because the loop indexes host.calls by the length of the
    // expected table.
    ASSERT_EQ(host.calls.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE("host call " + std::to_string(i));
        EXPECT_EQ(host.calls[i].effect, effect);
        EXPECT_EQ(host.calls[i].opcode, expected[i].opcode);
        EXPECT_EQ(host.calls[i].index, expected[i].index);
        EXPECT_EQ(host.calls[i].value, expected[i].value);
        EXPECT_FLOAT_EQ(host.calls[i].opt, expected[i].opt);
    }
    // The pointer is still good here because it refers to a string literal.
    EXPECT_STREQ(static_cast<const char*>(host.calls.back().ptr), "sizeWindow");
    // setParameterAutomated applies the value before telling the host.
    ASSERT_EQ(plugin->log.size(), 1u);
    EXPECT_EQ(plugin->log[0].name, "setParameter");
    EXPECT_EQ(plugin->log[0].index, 17);
}

TEST(Vst2HostCalls, WithoutACallbackEveryHostCallAnswersNothing) {
    // With a null callback the layer has to answer for the host: 0, null or false, the same as a
    // host that declines.
    BarePlugin plugin(nullptr);
    EXPECT_EQ(plugin.getMasterVersion(), 0);
    EXPECT_EQ(plugin.getTimeInfo(kVstTempoValid), nullptr);
    EXPECT_FALSE(plugin.wantEvents());
    EXPECT_EQ(plugin.canHostDo("sizeWindow"), 0);
    plugin.setParameterAutomated(0, 0.5f);  // must not crash
}

// ---------------------------------------------------------------------------
// Defaults of a plug-in that overrides nothing.

TEST(Vst2Defaults, ABarePluginGivesTheLayersDefaults) {
    // Done by hand because this test does not use the fixture, and the last check needs an empty
    // call list.
    host.reset();
    BarePlugin plugin(fakeHostCallback);
    AEffect* e = plugin.getAeffect();
    EXPECT_EQ(rawDispatch(e, effGetVstVersion), 2200);
    EXPECT_EQ(rawDispatch(e, effGetPlugCategory), kPlugCategEffect);
    EXPECT_EQ(rawDispatch(e, effGetNumMidiInputChannels), 0);
    // Called after the first queries on purpose: the category and the MIDI channel count, 0 before
    // and 16 after, follow the synth flag when asked instead of being fixed at construction.
    plugin.isSynth();
    EXPECT_EQ(rawDispatch(e, effGetPlugCategory), kPlugCategSynth);
    EXPECT_EQ(rawDispatch(e, effGetNumMidiInputChannels), 16);
    EXPECT_EQ(rawDispatch(e, effIdentify), 0x4E764566);
    EXPECT_EQ(rawDispatch(e, effGetCurrentMidiProgram), -1);
    EXPECT_EQ(rawDispatch(e, effGetVendorVersion), 0);
    EXPECT_EQ(rawDispatch(e, effGetTailSize), 0);
    // Parameter 2 is the last of the three, so this also checks the upper end of the range.
    EXPECT_EQ(rawDispatch(e, effCanBeAutomated, 2), 1);
    EXPECT_EQ(rawDispatch(e, effSetProcessPrecision, 0, kVstProcessPrecision32), 1);
    // The default accepts 32-bit processing and declines 64-bit, so a plug-in has to override
    // setProcessPrecision to agree to doubles.
    EXPECT_EQ(rawDispatch(e, effSetProcessPrecision, 0, kVstProcessPrecision64), 0);
    EXPECT_EQ(readAt<int32_t>(e, kRecord.flags) & effFlagsProgramChunks, 0);
    void* chunk = reinterpret_cast<void*>(1);
    EXPECT_EQ(rawDispatch(e, effGetChunk, 0, 0, &chunk), 0);
    char text[8] = "zz";
    EXPECT_EQ(rawDispatch(e, effCanDo, 0, 0, text), 0);
    EXPECT_EQ(rawDispatch(e, effGetEffectName, 0, 0, text), 0);

    // The base keeps the program number, rate and block size it is given.
    rawDispatch(e, effSetProgram, 0, 3);
    // 3 is the last of four programs. It comes back from the base's own storage, since nothing is
    // overridden here.
    EXPECT_EQ(rawDispatch(e, effGetProgram), 3);
    rawDispatch(e, effSetSampleRate, 0, 0, nullptr, 96000.0f);
    rawDispatch(e, effSetBlockSize, 0, 256);
    EXPECT_EQ(plugin.getSampleRate(), 96000.0f);
    EXPECT_EQ(plugin.getBlockSize(), 256);

    // The replacing calls write silence; the accumulating one leaves the output.
    float left[5] = {1, 1, 1, 1, 1}, right[5] = {2, 2, 2, 2, 2};
    float* outs[2] = {left, right};
    readAt<ProcessFn>(e, kRecord.process)(e, nullptr, outs, 5);
    // Accumulating means adding to what is there, so a plug-in that adds nothing leaves the 1.
    EXPECT_EQ(left[4], 1.0f);
    readAt<ProcessFn>(e, kRecord.processReplacing)(e, nullptr, outs, 5);
    for (int i = 0; i < 5; ++i) {
        // BarePlugin never sets its output count, so clearing both sides also shows that the
        // base's default covers two outputs.
        EXPECT_EQ(left[i], 0.0f);
        EXPECT_EQ(right[i], 0.0f);
    }
    EXPECT_TRUE(host.calls.empty());  // nothing here needs the host
}

TEST(Vst2Defaults, NegativeCountsGiveAnEmptyRecord) {
    // Negative counts are stored as 0, so the range check refuses even index 0.
    BarePlugin plugin(nullptr, -3, -1);
    AEffect* e = plugin.getAeffect();
    EXPECT_EQ(readAt<int32_t>(e, kRecord.numPrograms), 0);
    EXPECT_EQ(readAt<int32_t>(e, kRecord.numParams), 0);
    char text[16] = "keep";
    EXPECT_EQ(rawDispatch(e, effGetParamName, 0, 0, text), 0);
    // With no parameters at all the rule for parameter texts still holds: the host's "keep" is
    // replaced by an empty text.
    EXPECT_STREQ(text, "");
}

// ---------------------------------------------------------------------------
// Editor.

TEST_F(Vst2Layout, EditorOpcodesReachTheAttachedEditor) {
    bool editorDestroyed = false;
    // Allocated with new because the plug-in takes ownership once the editor is attached; the test
    // must not delete it.
    auto* editor = new StandInEditor(plugin);
    editor->destroyed = &editorDestroyed;
    plugin->setEditor(editor);
    // Attaching sets bit 1 of the flags, which tells the host that there is an editor.
    EXPECT_EQ(readAt<int32_t>(effect, kRecord.flags) & 1, 1);
    EXPECT_EQ(plugin->getEditor(), editor);
    EXPECT_EQ(editor->getEffect(), plugin);

    ERect* rect = nullptr;
    // The host passes the address of its own pointer and gets the editor's rectangle stored there,
    // without a copy.
    EXPECT_EQ(rawDispatch(effect, effEditGetRect, 0, 0, &rect), 1);
    ASSERT_EQ(rect, &editor->rect);
    // Read as 16-bit values at 0, 2, 4 and 6, which pins both the width of the fields and their
    // order.
    EXPECT_EQ(readAt<int16_t>(rect, 0), 0);
    EXPECT_EQ(readAt<int16_t>(rect, 2), 0);
    EXPECT_EQ(readAt<int16_t>(rect, 4), 310);
    EXPECT_EQ(readAt<int16_t>(rect, 6), 718);

    // An arbitrary address that is only stored and compared, never read through.
    void* parent = reinterpret_cast<void*>(uintptr_t{0x3a00007});
    EXPECT_EQ(rawDispatch(effect, effEditOpen, 0, 0, parent), 1);
    EXPECT_TRUE(editor->isOpen());
    EXPECT_EQ(editor->getSystemWindow(), parent);
    rawDispatch(effect, effEditIdle);
    rawDispatch(effect, effEditIdle);
    EXPECT_EQ(editor->idles, 2);
    // The key arrives spread over the arguments: the character in index, the virtual key in value
    // and the modifiers as a float in opt, so 8.0 becomes MODIFIER_CONTROL.
    EXPECT_EQ(rawDispatch(effect, effEditKeyDown, 'a', VKEY_RETURN, nullptr, 8.0f), 1);
    EXPECT_EQ(editor->lastKey.character, 'a');
    EXPECT_EQ(editor->lastKey.virt, VKEY_RETURN);
    EXPECT_EQ(editor->lastKey.modifier, MODIFIER_CONTROL);
    // Garbage key arguments become 0 instead of wrapping or converting a NaN.
    rawDispatch(effect, effEditKeyDown, 'b', 9999, nullptr, __builtin_nanf(""));
    EXPECT_EQ(editor->lastKey.virt, 0);
    EXPECT_EQ(editor->lastKey.modifier, 0);
    EXPECT_EQ(rawDispatch(effect, effEditKeyUp, 'a', 0, nullptr, 0.0f), 0);  // base: unused
    rawDispatch(effect, effEditClose);
    EXPECT_FALSE(editor->isOpen());
    EXPECT_EQ(editor->log, (std::vector<std::string>{"open", "keyDown", "keyDown", "close"}));
    EXPECT_TRUE(plugin->log.empty());  // the editor opcodes touch only the editor

    delete plugin;  // the attached editor goes with the plug-in
    plugin = nullptr;
    // Readable after the delete because the flag belongs to the test, while editor itself now
    // dangles.
    EXPECT_TRUE(editorDestroyed);
}

TEST_F(Vst2Layout, DetachedEditorIsTheCallersAndClearsTheFlag) {
    bool editorDestroyed = false;
    // On the stack, so it has to be detached before the plug-in is deleted; otherwise the plug-in
    // would delete an object that did not come from new.
    StandInEditor editor(plugin);
    editor.destroyed = &editorDestroyed;
    plugin->setEditor(&editor);
    plugin->setEditor(nullptr);
    EXPECT_EQ(readAt<int32_t>(effect, kRecord.flags) & 1, 0);
    // Set to a real address first, so the null found afterwards proves that the opcode cleared it
    // and did not merely leave it alone.
    ERect* rect = &editor.rect;
    EXPECT_EQ(rawDispatch(effect, effEditGetRect, 0, 0, &rect), 0);
    EXPECT_EQ(rect, nullptr);
    // Deleted here and not in TearDown, because the editor and its flag must still exist when the
    // check follows.
    delete plugin;
    plugin = nullptr;
    EXPECT_FALSE(editorDestroyed);
}

TEST(Vst2Editor, BaseEditorHasNoSizeAndTracksItsWindow) {
    // The base editor accepts a null effect; what is checked here needs no plug-in.
    AEffEditor editor(nullptr);
    // Starts as a non-null dummy that is never read through, so getRect has to write the null
    // itself.
    ERect* rect = reinterpret_cast<ERect*>(1);
    EXPECT_FALSE(editor.getRect(&rect));
    EXPECT_EQ(rect, nullptr);
    EXPECT_FALSE(editor.isOpen());
    EXPECT_TRUE(editor.open(reinterpret_cast<void*>(5)));
    EXPECT_TRUE(editor.isOpen());
    editor.close();
    EXPECT_FALSE(editor.isOpen());
}

TEST(Vst2Editor, EditorOpcodesAreTold) {
    // The editor opcodes form two blocks, 13 to 21 and 59 to 61. The second list includes the
    // direct neighbours 12, 22, 58 and 62, so a bound that is off by one fails.
    for (VstInt32 op : {13, 14, 15, 16, 17, 18, 19, 20, 21, 59, 60, 61}) {
        EXPECT_TRUE(BarePlugin::isEditorOpcode(op)) << op;
    }
    for (VstInt32 op : {0, 1, 2, 12, 22, 25, 45, 58, 62}) {
        EXPECT_FALSE(BarePlugin::isEditorOpcode(op)) << op;
    }
}

}  // namespace
