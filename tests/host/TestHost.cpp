/*
 * Plays the host's side of the plug-in interface for tests. PluginLibrary opens the shared library
 * and calls its entry function with hostCallback, and the record that comes back is driven by
 * Instance, which finds functions and fields in it by byte offset. Calls from the plug-in are
 * counted, and edits logged, in one HostState shared by the whole process. An Instance must be
 * closed before its PluginLibrary goes, because closing runs code in that library.
 */
#include "tests/host/TestHost.h"

#include <dlfcn.h>

#include <cstring>

namespace test_host {

namespace {

using HostCallback = intptr_t (*)(void* effect, int32_t opcode, int32_t index, intptr_t value,
                                  void* ptr, float opt);
using Entry = void* (*)(HostCallback);
using Dispatcher = intptr_t (*)(void* effect, int32_t opcode, int32_t index, intptr_t value,
                                void* ptr, float opt);
using ProcessCall = void (*)(void* effect, float** inputs, float** outputs, int32_t frames);
using SetParameterCall = void (*)(void* effect, int32_t index, float value);
using GetParameterCall = float (*)(void* effect, int32_t index);

// The time record: 88 bytes, tempo (a double) at byte 32, flags at byte 84.
constexpr std::size_t kTimeInfoSize = 88;
constexpr std::size_t kTimeTempoOffset = 32;
constexpr std::size_t kTimeFlagsOffset = 84;
constexpr int32_t kTempoValid = 0x400;

// The plug-in receives a pointer to this buffer, so it has to outlive the callback. Each time
// request overwrites it, and the alignment suits the doubles inside.
alignas(8) unsigned char timeInfo[kTimeInfoSize];

// Guards the edit log, which the plug-in may extend from one thread while a test reads it from
// another.
std::mutex& editCallsMutex() {
    static std::mutex mutex;
    return mutex;
}

// Answers the plug-in's requests; opcodes without a case get 0. An automate call is both logged
// with its thread and counted.
intptr_t hostCallback(void*, int32_t opcode, int32_t index, intptr_t, void*, float opt) {
    HostState& state = hostState();
    if (opcode == kMasterAutomate || opcode == kMasterBeginEdit || opcode == kMasterEndEdit) {
        std::lock_guard<std::mutex> lock(editCallsMutex());
        state.editCalls.push_back({opcode, index, opt, std::this_thread::get_id()});
    }
    switch (opcode) {
        case kMasterVersion:
            ++state.versionRequests;
            return state.version;
        case kMasterGetTime: {
            ++state.timeRequests;
            if (!state.giveTime) {
                // 0 is a null pointer to the plug-in: the host has no time to give.
                return 0;
            }
            // Fields not filled in below read as zero, and the flags declare only the tempo valid.
            std::memset(timeInfo, 0, sizeof(timeInfo));
            const double sampleRate = 44100.0;
            std::memcpy(timeInfo + 8, &sampleRate, sizeof(sampleRate));
            std::memcpy(timeInfo + kTimeTempoOffset, &state.tempo, sizeof(state.tempo));
            std::memcpy(timeInfo + kTimeFlagsOffset, &kTempoValid, sizeof(kTempoValid));
            return reinterpret_cast<intptr_t>(timeInfo);
        }
        case kMasterWantMidi:
            ++state.wantMidiCalls;
            return 1;
        case kMasterAutomate:
            ++state.automateCalls;
            return 0;
        default:
            return 0;
    }
}

template <typename T>
T functionAt(const unsigned char* record, std::size_t offset) {
    // Copying the bytes reads a function pointer out of raw memory without an aliasing cast. T has
    // to be the exact type of the function stored at that offset.
    T function;
    std::memcpy(&function, record + offset, sizeof(function));
    return function;
}

}  // namespace

// The values are positional and must keep the field order of RecordLayout. Pointer size selects
// the table: the second field lies at byte 8 in a 64-bit build and at 4 in a 32-bit one.
const RecordLayout& recordLayout() {
    // From the interface's tables: 64-bit and 32-bit Linux.
    static const RecordLayout layout64{0, 8, 16, 24, 32, 40, 44, 48, 52, 56, 96, 112, 120, 192};
    static const RecordLayout layout32{0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 64, 72, 80, 144};
    return sizeof(void*) == 8 ? layout64 : layout32;
}

HostState& hostState() {
    static HostState state;
    return state;
}

// Call this between tests to clear counters, settings and log together. The lock is held because
// the assignment replaces the log as well.
void resetHostState() {
    std::lock_guard<std::mutex> lock(editCallsMutex());
    hostState() = HostState();
}

// Returns a copy made under the lock, so the caller can walk it while the plug-in goes on logging.
std::vector<HostState::EditCall> editCalls() {
    std::lock_guard<std::mutex> lock(editCallsMutex());
    return hostState().editCalls;
}

PluginLibrary::PluginLibrary(const std::string& path) {
    // As hosts open plug-ins, but binding every symbol now, so that a
    // missing definition shows here.
    handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // dlerror may return null, hence the fallback text. After a failed load the handle stays
        // null, and entry() and create() then return null.
        const char* message = dlerror();
        loadError = message ? message : "dlopen failed";
    }
}

PluginLibrary::~PluginLibrary() {
    if (handle) {
        dlclose(handle);
    }
}

void* PluginLibrary::entry(const char* name) const {
    return handle ? dlsym(handle, name) : nullptr;
}

// Returns null when the symbol is not found; otherwise the result is whatever the entry function
// returns. The plug-in may already call hostCallback during this call.
void* PluginLibrary::create(const char* entryName) const {
    void* symbol = entry(entryName);
    if (!symbol) {
        return nullptr;
    }
    Entry function;
    // The bytes are copied because standard C++ does not guarantee a cast from an object pointer
    // to a function pointer.
    std::memcpy(&function, &symbol, sizeof(function));
    return function(&hostCallback);
}

Instance::~Instance() { close(); }

int32_t Instance::readInt(std::size_t offset) const {
    int32_t value;
    std::memcpy(&value, record + offset, sizeof(value));
    return value;
}

void* Instance::readPointer(std::size_t offset) const {
    void* value;
    std::memcpy(&value, record + offset, sizeof(value));
    return value;
}

// Looks the function up in the record on each call and passes the record as its first argument.
// The record must not be closed: after close() the pointer is null.
intptr_t Instance::dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
    return functionAt<Dispatcher>(record, recordLayout().dispatcher)(record, opcode, index, value,
                                                                     ptr, opt);
}

std::string Instance::text(int32_t opcode, int32_t index) {
    char buffer[512];
    // If the plug-in writes nothing the result is an empty string. A text must fit in 512 bytes
    // with its terminator.
    std::memset(buffer, 0, sizeof(buffer));
    dispatch(opcode, index, 0, buffer);
    return std::string(buffer);
}

void Instance::setParameter(int32_t index, float value) {
    functionAt<SetParameterCall>(record, recordLayout().setParameter)(record, index, value);
}

float Instance::getParameter(int32_t index) {
    return functionAt<GetParameterCall>(record, recordLayout().getParameter)(record, index);
}

// Passes null for the inputs, so it suits plug-ins that read none. Each output channel needs room
// for the given number of frames.
void Instance::processReplacing(float** outputs, int32_t frames) {
    functionAt<ProcessCall>(record, recordLayout().processReplacing)(record, nullptr, outputs,
                                                                     frames);
}

void Instance::process(float** outputs, int32_t frames) {
    functionAt<ProcessCall>(record, recordLayout().process)(record, nullptr, outputs, frames);
}

void Instance::sendMidi(const std::vector<Midi>& messages) {
    // The event list: numEvents (int32) at 0, then from byte 2 * pointer size
    // the pointers to 32-byte MIDI events (type 1 at 0, byteSize at 4,
    // deltaFrames at 8, MIDI bytes from 24).
    constexpr std::size_t kEventSize = 32;
    // Sized once and never grown, so the event pointers stored in the list stay valid.
    std::vector<unsigned char> events(messages.size() * kEventSize, 0);
    const std::size_t listOffset = 2 * sizeof(void*);
    // Room for two more pointers than messages, left zero: three messages on 64-bit take 16 + 5 *
    // 8 = 56 bytes.
    std::vector<unsigned char> list(listOffset + (messages.size() + 2) * sizeof(void*), 0);
    const int32_t count = static_cast<int32_t>(messages.size());
    std::memcpy(list.data(), &count, sizeof(count));
    for (std::size_t i = 0; i < messages.size(); ++i) {
        unsigned char* event = events.data() + i * kEventSize;
        const int32_t type = 1;
        const int32_t size = static_cast<int32_t>(kEventSize);
        std::memcpy(event + 0, &type, sizeof(type));
        std::memcpy(event + 4, &size, sizeof(size));
        std::memcpy(event + 8, &messages[i].frame, sizeof(int32_t));
        event[24] = messages[i].status;
        event[25] = messages[i].data1;
        event[26] = messages[i].data2;
        void* pointer = event;
        std::memcpy(list.data() + listOffset + i * sizeof(void*), &pointer, sizeof(pointer));
    }
    // Both buffers are freed on return, so the plug-in has to take what it needs during this call.
    // With no messages it receives a list whose count is 0.
    dispatch(kProcessEvents, 0, 0, list.data());
}

// Clearing the pointer makes a second close do nothing, so a test may close early and the
// destructor can still run.
void Instance::close() {
    if (record) {
        dispatch(kClose);
        record = nullptr;
    }
}

}  // namespace test_host
