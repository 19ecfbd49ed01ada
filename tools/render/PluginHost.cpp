/*
 * Opens a plug-in library, asks its entry function for an effect record and from then on reaches
 * the plug-in only through the function pointers in that record. The constructor does all the
 * checking, so a constructed host has a dispatcher, at least one output and a usable
 * processReplacing. After that the order is configure, which sizes the audio buffers, then start,
 * any number of processBlock calls, and stop. Calls back from the plug-in arrive in a static
 * function, which finds the instance and its time info through activeHost.
 */
#include "tools/render/PluginHost.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "platform/vst2/VstOpcodes.h"
#include "tools/render/RenderError.h"

namespace {

// VST versions are written as four digits, so 2400 stands for VST 2.4.
constexpr VstIntPtr kHostVersion = 2400;

using PluginEntry = AEffect* (*)(audioMasterCallback);

// The host whose plug-in is being created or driven (see the class comment).
PluginHost* activeHost = nullptr;

// Resolves symbolic links and relative parts, so that two spellings of one file, such as "./a.so"
// and its absolute path, compare equal. When realpath fails the text is used as it came.
std::string canonicalPath(const std::string& path) {
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

// dlsym on a library handle also searches the libraries it depends on; an
// entry counts only when it is defined in the plug-in library itself.
bool definedInLibrary(void* symbol, const std::string& libraryPath) {
    // dladdr names the loaded file that contains an address and returns 0 when there is none.
    Dl_info info{};
    if (symbol == nullptr || dladdr(symbol, &info) == 0 || info.dli_fname == nullptr) {
        return false;
    }
    return canonicalPath(info.dli_fname) == canonicalPath(libraryPath);
}

// Texts come back in a roomy zeroed buffer, cut at its end in any case.
constexpr std::size_t kTextBufferSize = 256;

}  // namespace

// A destructor does not run for an object whose constructor throws, so once the library is open
// each failing check has to call close() itself before it throws.
PluginHost::PluginHost(const std::string& libraryPath) {
    struct stat fileInfo {};
    // Asking stat first gives the user the plain system reason, such as a missing file, instead of
    // the loader's own wording.
    if (stat(libraryPath.c_str(), &fileInfo) != 0) {
        throw RenderError("cannot load plug-in library " + quoted(libraryPath) + ": " +
                          std::strerror(errno));
    }
    if (S_ISDIR(fileInfo.st_mode)) {
        throw RenderError("cannot load plug-in library " + quoted(libraryPath) +
                          ": it is a folder");
    }
    // A name without a slash would make dlopen search the system's library
    // folders instead of the current one.
    const std::string openPath =
        libraryPath.find('/') == std::string::npos ? "./" + libraryPath : libraryPath;

    // Private symbols like a host, but every symbol bound now: a library with
    // an unresolved symbol fails here with a message instead of ending the
    // process in the middle of a render.
    dlerror();
    library = dlopen(openPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        // dlerror clears its message when read, so it is called once and kept. It may return null,
        // which must not be appended to a string.
        const char* reason = dlerror();
        throw RenderError("cannot load plug-in library " + quoted(libraryPath) + ": " +
                          (reason != nullptr ? reason : "unknown reason"));
    }

    // VSTPluginMain wins when both names exist; main is tried only when the first is absent or
    // belongs to a dependency.
    void* entry = dlsym(library, "VSTPluginMain");
    if (!definedInLibrary(entry, openPath)) {
        entry = dlsym(library, "main");
    }
    if (!definedInLibrary(entry, openPath)) {
        close();
        throw RenderError(quoted(libraryPath) +
                          " is not a VST 2 plug-in: it exports neither VSTPluginMain nor main");
    }

    // The time info and activeHost are set before the entry is called, because a plug-in may call
    // the host while it is still being created. These values hold until configure and processBlock
    // replace them.
    timeInfo.sampleRate = 44100.0;
    timeInfo.tempo = 120.0;
    timeInfo.flags = kVstTempoValid;
    activeHost = this;

    PluginEntry pluginMain = nullptr;
    static_assert(sizeof(pluginMain) == sizeof(entry));
    // Copying the bytes turns the object pointer from dlsym into a function pointer without a cast
    // that C++ supports only conditionally.
    std::memcpy(&pluginMain, &entry, sizeof entry);
    effect = pluginMain(&PluginHost::hostCallback);
    if (effect == nullptr) {
        close();
        throw RenderError("plug-in library " + quoted(libraryPath) +
                          " refused to create a plug-in (its entry returned null)");
    }
    if (effect->magic != kEffectMagic) {
        effect = nullptr;  // not a record we may call into
        close();
        throw RenderError("plug-in library " + quoted(libraryPath) +
                          " returned something that is not a VST 2 plug-in record");
    }
    if (effect->dispatcher == nullptr) {
        // close() sends effClose whenever effect is set, which here would call through a null
        // pointer. With effect cleared it only unloads the library.
        effect = nullptr;
        close();
        throw RenderError("plug-in in " + quoted(libraryPath) + " has no dispatcher");
    }
    dispatch(effOpen);

    // Both the flag and the pointer are required, since processBlock calls processReplacing
    // without testing it again.
    const bool canReplace =
        (effect->flags & effFlagsCanReplacing) != 0 && effect->processReplacing != nullptr;
    std::string problem;
    // Only the first problem found is reported. Accepted are 1..64 outputs and 0..64 inputs; a
    // negative count would turn into a huge size when configure converts it for the buffers.
    if (effect->numOutputs < 1) {
        problem = "it has no audio outputs";
    } else if (effect->numOutputs > 64 || effect->numInputs < 0 || effect->numInputs > 64) {
        problem = "its channel counts are not plausible";
    } else if (!canReplace) {
        problem = "it cannot process replacing (processReplacing)";
    } else if (effect->numParams < 0 || effect->numPrograms < 0) {
        problem = "its parameter or program count is negative";
    }
    if (!problem.empty()) {
        close();
        throw RenderError("cannot use the plug-in in " + quoted(libraryPath) + ": " + problem);
    }
}

PluginHost::~PluginHost() { close(); }

// The order matters: processing stops before effClose, and effClose comes before dlclose because
// the dispatcher's code lives in the library. activeHost is cleared last, so callbacks made during
// shutdown still find the time info. Reset pointers make a second call harmless.
void PluginHost::close() {
    if (effect != nullptr) {
        if (running) {
            stop();
        }
        dispatch(effClose);
        effect = nullptr;
    }
    if (library != nullptr) {
        dlclose(library);
        library = nullptr;
    }
    if (activeHost == this) {
        activeHost = nullptr;
    }
}

VstIntPtr PluginHost::hostCallback(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
    switch (opcode) {
        case audioMasterVersion:
            return kHostVersion;
        case audioMasterGetTime:
            // This is the address of the member, not a copy, so its contents change with each
            // block.
            return activeHost != nullptr ? reinterpret_cast<VstIntPtr>(&activeHost->timeInfo) : 0;
        case audioMasterWantMidi:
            return 1;
        default:
            return 0;
    }
}

VstIntPtr PluginHost::dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                               float opt) {
    return effect->dispatcher(effect, opcode, index, value, ptr, opt);
}

// An opcode the plug-in leaves unanswered gives an empty string, because the buffer starts zeroed.
std::string PluginHost::dispatchText(VstInt32 opcode, VstInt32 index) {
    char text[kTextBufferSize] = {};
    dispatch(opcode, index, 0, text);
    text[kTextBufferSize - 1] = '\0';
    return text;
}

std::string PluginHost::effectName() { return dispatchText(effGetEffectName); }
std::string PluginHost::vendorName() { return dispatchText(effGetVendorString); }
std::string PluginHost::parameterName(int index) { return dispatchText(effGetParamName, index); }
std::string PluginHost::parameterDisplay(int index) {
    return dispatchText(effGetParamDisplay, index);
}
std::string PluginHost::parameterLabel(int index) { return dispatchText(effGetParamLabel, index); }
std::string PluginHost::programName() { return dispatchText(effGetProgramName); }

// A plug-in without getParameter reads as 0, and setParameter below does nothing when its pointer
// is null.
float PluginHost::parameter(int index) {
    return effect->getParameter != nullptr ? effect->getParameter(effect, index) : 0.0f;
}

void PluginHost::setParameter(int index, float value) {
    if (effect->setParameter != nullptr) {
        effect->setParameter(effect, index, value);
    }
}

void PluginHost::setProgram(int number) {
    dispatch(effBeginSetProgram);
    // The program number, counted from 0, travels in the value argument; the index stays 0.
    dispatch(effSetProgram, 0, number);
    dispatch(effEndSetProgram);
}

int PluginHost::program() { return static_cast<int>(dispatch(effGetProgram)); }

// Must run before the first processBlock, whose frame count may not exceed maxBlockFrames. The
// rate goes to the plug-in in the float argument and the block size in the value argument.
void PluginHost::configure(double sampleRate, int maxBlockFrames) {
    timeInfo.sampleRate = sampleRate;
    dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(sampleRate));
    dispatch(effSetBlockSize, 0, maxBlockFrames);

    // The zeros written here serve as silent input; processBlock does not refill these buffers.
    inputs.assign(static_cast<std::size_t>(effect->numInputs),
                  std::vector<float>(static_cast<std::size_t>(maxBlockFrames), 0.0f));
    outputs.assign(static_cast<std::size_t>(effect->numOutputs),
                   std::vector<float>(static_cast<std::size_t>(maxBlockFrames), 0.0f));
    // The pointers are gathered only after both assign calls, which may move the sample storage.
    inputPointers.clear();
    outputPointers.clear();
    for (auto& channel : inputs) {
        inputPointers.push_back(channel.data());
    }
    for (auto& channel : outputs) {
        outputPointers.push_back(channel.data());
    }
}

void PluginHost::start() {
    dispatch(effMainsChanged, 0, 1);
    dispatch(effStartProcess);
    // Tells close() that the plug-in has to be stopped before it is closed.
    running = true;
}

// Undoes start in reverse order: processing ends first, then the mains go off.
void PluginHost::stop() {
    running = false;
    dispatch(effStopProcess);
    dispatch(effMainsChanged, 0, 0);
}

void PluginHost::processBlock(const VstMidiEvent* events, int eventCount, int64_t samplePos,
                              double tempo, int frames) {
    if (eventCount > 0) {
        // The plug-in receives pointers to these copies, which stay valid after the dispatch,
        // through processReplacing and until a later block brings new events.
        midiEvents.assign(events, events + eventCount);
        const std::size_t pointersAt = offsetof(VstEvents, events);
        // Room for at least two pointers keeps a whole VstEvents record inside the buffer. With
        // 8-byte pointers, one event takes pointersAt + 16 bytes and five take pointersAt + 40.
        const std::size_t bytes =
            pointersAt + sizeof(VstEvent*) * static_cast<std::size_t>(std::max(eventCount, 2));
        // The buffer only grows, so blocks with no more events than an earlier one allocate
        // nothing here.
        if (eventList.size() < bytes) {
            eventList.assign(bytes, 0);
        }
        // The list is a VstEvents header followed by numEvents pointers; the
        // record declares only two, so the pointers are written by address.
        auto* list = reinterpret_cast<VstEvents*>(eventList.data());
        list->numEvents = eventCount;
        list->reserved = 0;
        auto** pointers = reinterpret_cast<VstEvent**>(eventList.data() + pointersAt);
        for (int i = 0; i < eventCount; ++i) {
            pointers[i] = reinterpret_cast<VstEvent*>(&midiEvents[static_cast<std::size_t>(i)]);
        }
        dispatch(effProcessEvents, 0, 0, list);
    }

    timeInfo.samplePos = static_cast<double>(samplePos);
    timeInfo.tempo = tempo;
    timeInfo.flags = kVstTempoValid;
    // A channel the plug-in leaves unwritten is then silent instead of repeating the last block.
    // Samples past `frames` keep their old contents.
    for (auto& channel : outputs) {
        std::fill(channel.begin(), channel.begin() + frames, 0.0f);
    }
    effect->processReplacing(effect, inputPointers.data(), outputPointers.data(), frames);
}
