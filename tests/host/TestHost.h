#pragma once

// A small VST 2 host for tests: it loads the built plug-in library with
// dlopen, calls its entry, and reaches the plug-in only through the AEffect
// record read at the byte offsets of the binary interface (not through the
// project's declarations, so that a layout error cannot hide behind them).
//
// The host callback answers the version request (a settable value), the time
// request (a settable tempo, or none) and counts what it is asked; one host
// state serves the whole process.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test_host {

// Host opcodes (plug-in to host) this host answers.
constexpr int32_t kMasterAutomate = 0;
constexpr int32_t kMasterVersion = 1;
constexpr int32_t kMasterWantMidi = 6;
constexpr int32_t kMasterGetTime = 7;
constexpr int32_t kMasterBeginEdit = 43;
constexpr int32_t kMasterEndEdit = 44;

// Dispatcher opcodes the tests use.
enum Opcode : int32_t {
    kOpen = 0,
    kClose = 1,
    kSetProgram = 2,
    kGetProgram = 3,
    kGetProgramName = 5,
    kGetParamLabel = 6,
    kGetParamDisplay = 7,
    kGetParamName = 8,
    kSetSampleRate = 10,
    kSetBlockSize = 11,
    kMainsChanged = 12,
    kEditGetRect = 13,
    kEditOpen = 14,
    kEditClose = 15,
    kEditIdle = 19,
    kProcessEvents = 25,
    kGetProgramNameIndexed = 29,
    kGetOutputProperties = 34,
    kGetPlugCategory = 35,
    kGetEffectName = 45,
    kGetVendorString = 47,
    kGetProductString = 48,
    kGetVendorVersion = 49,
    kCanDo = 51,
    kGetVstVersion = 58,
};

// Byte offsets of the AEffect record's fields on this target.
struct RecordLayout {
    std::size_t magic, dispatcher, process, setParameter, getParameter, numPrograms, numParams,
        numInputs, numOutputs, flags, object, uniqueId, processReplacing, size;
};
const RecordLayout& recordLayout();

// What the host callback answers and has been asked.
struct HostState {
    intptr_t version = 2400;
    bool giveTime = true;
    double tempo = 120.0;
    int versionRequests = 0;
    int timeRequests = 0;
    int wantMidiCalls = 0;
    int automateCalls = 0;
    // Every automate, begin-edit and end-edit call, with the thread it came
    // from (read them through editCalls()).
    struct EditCall {
        int32_t opcode;
        int32_t index;
        float value;
        std::thread::id thread;
    };
    std::vector<EditCall> editCalls;
};
HostState& hostState();
// A copy of the edit calls so far; the calls may come from any thread.
std::vector<HostState::EditCall> editCalls();
void resetHostState();

// The loaded library and its two entries; unloads on destruction.
class PluginLibrary {
public:
    explicit PluginLibrary(const std::string& path);
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    bool loaded() const { return handle != nullptr; }
    const std::string& error() const { return loadError; }
    // Entry by name: "VSTPluginMain" or "main". Null when missing.
    void* entry(const char* name) const;
    // Calls an entry with the host callback; the record, or null.
    void* create(const char* entryName = "VSTPluginMain") const;

private:
    void* handle = nullptr;
    std::string loadError;
};

// One plug-in instance seen through its record.
class Instance {
public:
    explicit Instance(void* record) : record(static_cast<unsigned char*>(record)) {}
    ~Instance();
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    int32_t readInt(std::size_t offset) const;
    void* readPointer(std::size_t offset) const;
    int32_t magic() const { return readInt(recordLayout().magic); }
    int32_t flags() const { return readInt(recordLayout().flags); }

    intptr_t dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                      float opt = 0.0f);
    std::string text(int32_t opcode, int32_t index = 0);
    void setParameter(int32_t index, float value);
    float getParameter(int32_t index);
    void processReplacing(float** outputs, int32_t frames);
    void process(float** outputs, int32_t frames);

    // MIDI messages for effProcessEvents, built in the host's layout.
    struct Midi {
        int32_t frame;
        uint8_t status, data1, data2;
    };
    void sendMidi(const std::vector<Midi>& messages);

    // effClose; the record is gone afterwards.
    void close();

private:
    unsigned char* record;
};

}  // namespace test_host
