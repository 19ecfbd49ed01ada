// A stand-in VST 2 instrument for the render tool's tests. It plays a cosine
// per held key (starting at its peak on the note-on frame, so onsets can be
// found to the sample), left at full level and right at half, and writes what
// the host did to the file named by RENDER_STUB_LOG: the host's version
// answer, rate, block size, program, parameter changes, tempo changes, and
// any fault it notices (a transport position that jumps, an event outside its
// block). Built a second time with RENDER_STUB_WITHOUT_ENTRY it exports no
// entry at all.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/vst2/AEffect.h"
#include "platform/vst2/VstEvents.h"
#include "platform/vst2/VstOpcodes.h"
#include "platform/vst2/VstStrings.h"
#include "platform/vst2/VstTimeInfo.h"

// Logs the host's behaviour while rendering sound simple enough to check by arithmetic. The entry
// allocates one Stub, which holds both the AEffect record given to the host and all state, and
// each callback gets back to it through the record's object pointer. Events delivered through the
// dispatcher wait in a queue until the next process call, which checks the host's transport,
// applies each event at its frame and empties the queue. effClose ends the instance and frees the
// record with it.
#define STUB_EXPORT extern "C" __attribute__((visibility("default")))

#ifdef RENDER_STUB_WITHOUT_ENTRY

// Gives the library one harmless symbol, so it still loads and only the lookup of a plug-in entry
// fails.
STUB_EXPORT int renderStubNothingHere() { return 0; }

#else

namespace {

constexpr int kNumParams = 4;
constexpr int kNumPrograms = 512;
constexpr int kMaxPending = 4096;
constexpr double kTwoPi = 6.283185307179586;
const char* const kParamNames[kNumParams] = {"Gain", "Amp CN", "-", "-"};

// Owned by the host from the entry's return until effClose. Only params[0] shapes the sound; the
// other parameters and the program number are just stored and reported.
struct Stub {
    AEffect effect{};
    audioMasterCallback host = nullptr;
    std::FILE* log = nullptr;
    float params[kNumParams] = {0.5f, 0.0f, 0.0f, 0.0f};
    int program = 0;
    float sampleRate = 44100.0f;
    bool held[128] = {};
    float level[128] = {};
    double phase[128] = {};
    VstMidiEvent pending[kMaxPending] = {};
    int pendingCount = 0;
    double expectedPosition = 0.0;
    // No real tempo is negative, so the first valid tempo always counts as a change and is logged.
    double lastTempo = -1.0;
    bool started = false;

    // Both values are always passed as doubles, and printf ignores arguments the format doesn't
    // use. Formats must therefore use floating conversions such as %.0f, even for whole numbers.
    // Flushing each line lets the log be read while the plug-in is still open.
    void note(const char* format, double a = 0.0, double b = 0.0) {
        if (log != nullptr) {
            std::fprintf(log, format, a, b);
            std::fputc('\n', log);
            std::fflush(log);
        }
    }

    // Masking off the low four bits makes all channels equal: 0x93 acts like 0x90. A note-on with
    // velocity 0 counts as a release, and a release silences the key at once, with no tail.
    void apply(const VstMidiEvent& event) {
        const unsigned char status = event.midiData[0] & 0xF0;
        const int key = event.midiData[1] & 0x7F;
        const int velocity = event.midiData[2] & 0x7F;
        if (status == 0x90 && velocity > 0) {
            held[key] = true;
            level[key] = static_cast<float>(velocity) / 127.0f;
            // Restarting at phase 0 puts the cosine's peak on this frame, also when the key was
            // already held.
            phase[key] = 0.0;
        } else if (status == 0x80 || status == 0x90) {
            held[key] = false;
        }
    }
};

Stub* stubOf(AEffect* effect) { return static_cast<Stub*>(effect->object); }

char* textOut(void* ptr) { return static_cast<char*>(ptr); }

VstIntPtr dispatcher(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                     float opt) {
    Stub* stub = stubOf(effect);
    switch (opcode) {
        case effClose:
            stub->note("close");
            if (stub->log != nullptr) {
                std::fclose(stub->log);
            }
            // The record is a member of the Stub, so the host's AEffect pointer dangles from here
            // on.
            delete stub;
            return 0;
        case effSetProgram:
            if (value >= 0 && value < kNumPrograms) {
                stub->program = static_cast<int>(value);
                stub->note("program %.0f", stub->program);
            }
            return 0;
        case effGetProgram:
            return stub->program;
        case effGetProgramName: {
            char name[32];
            std::snprintf(name, sizeof name, "Stub %d", stub->program);
            vstStrncpy(textOut(ptr), name, kVstMaxProgNameLen);
            return 0;
        }
        case effGetParamName:
            if (index >= 0 && index < kNumParams) {
                vstStrncpy(textOut(ptr), kParamNames[index], kVstMaxParamStrLen);
            }
            return 0;
        case effGetParamDisplay:
            if (index >= 0 && index < kNumParams) {
                char text[16];
                std::snprintf(text, sizeof text, "%.2f", static_cast<double>(stub->params[index]));
                vstStrncpy(textOut(ptr), text, kVstMaxParamStrLen);
            }
            return 0;
        case effSetSampleRate:
            stub->sampleRate = opt;
            stub->note("rate %.0f", opt);
            return 0;
        case effSetBlockSize:
            stub->note("block %.0f", static_cast<double>(value));
            return 0;
        case effMainsChanged:
            stub->note("mains %.0f", static_cast<double>(value));
            if (value != 0) {
                const VstIntPtr answer =
                    stub->host(effect, audioMasterWantMidi, 0, 1, nullptr, 0.0f);
                stub->note("wantMidi %.0f", static_cast<double>(answer));
            }
            return 0;
        case effProcessEvents: {
            const auto* events = static_cast<const VstEvents*>(ptr);
            // The pointer array is reached by byte offset because its real length is numEvents,
            // not the length declared in the struct.
            auto* const* list = reinterpret_cast<VstEvent* const*>(
                reinterpret_cast<const unsigned char*>(events) + offsetof(VstEvents, events));
            for (int i = 0; i < events->numEvents; ++i) {
                if (list[i]->type == kVstMidiType && stub->pendingCount < kMaxPending) {
                    // Copied, because the host's events need not outlive this call. Once the queue
                    // is full, further events are dropped.
                    std::memcpy(&stub->pending[stub->pendingCount++], list[i],
                                sizeof(VstMidiEvent));
                }
            }
            return 1;
        }
        case effGetEffectName:
            vstStrncpy(textOut(ptr), "RenderStub", kVstMaxEffectNameLen - 1);
            return 1;
        case effGetVendorString:
            vstStrncpy(textOut(ptr), "Tests", kVstMaxVendorStrLen - 1);
            return 1;
        default:
            return 0;
    }
}

void setParameter(AEffect* effect, VstInt32 index, float value) {
    Stub* stub = stubOf(effect);
    if (index >= 0 && index < kNumParams) {
        stub->params[index] = value;
        stub->note("param %.0f %g", index, static_cast<double>(value));
    }
}

float getParameter(AEffect* effect, VstInt32 index) {
    return index >= 0 && index < kNumParams ? stubOf(effect)->params[index] : 0.0f;
}

void processReplacing(AEffect* effect, float**, float** outputs, VstInt32 frames) {
    Stub* stub = stubOf(effect);
    const auto* time = reinterpret_cast<const VstTimeInfo*>(
        stub->host(effect, audioMasterGetTime, 0, kVstTempoValid, nullptr, 0.0f));
    if (time == nullptr) {
        stub->note("no-time-info");
    } else {
        // Exact comparison works because whole frame counts are exact in a double.
        if (time->samplePos != stub->expectedPosition) {
            stub->note("position-mismatch %.0f %.0f", time->samplePos, stub->expectedPosition);
        }
        if (time->sampleRate != stub->sampleRate) {
            stub->note("rate-mismatch %.0f", time->sampleRate);
        }
        if ((time->flags & kVstTempoValid) == 0) {
            stub->note("tempo-not-valid");
        } else if (time->tempo != stub->lastTempo) {
            stub->lastTempo = time->tempo;
            stub->note("tempo %g at %.0f", time->tempo, time->samplePos);
        }
    }
    // Advances by the block length and never adopts the host's position, so after one jump every
    // later block at the same offset is logged too. It also advances when no time info came.
    stub->expectedPosition += frames;

    for (int i = 0; i < stub->pendingCount; ++i) {
        const int delta = stub->pending[i].deltaFrames;
        // In a block of 64 the valid frames are 0 to 63. An event earlier than its predecessor is
        // reported with the same message.
        if (delta < 0 || delta >= frames || (i > 0 && delta < stub->pending[i - 1].deltaFrames)) {
            stub->note("event-outside-block %.0f %.0f", delta, frames);
        }
    }
    int next = 0;
    const double step = kTwoPi / stub->sampleRate;
    for (int f = 0; f < frames; ++f) {
        // Events apply in queue order: with deltas 10 then 5, both take effect at frame 10. A
        // negative delta takes effect at frame 0.
        while (next < stub->pendingCount && stub->pending[next].deltaFrames <= f) {
            stub->apply(stub->pending[next++]);
        }
        double sum = 0.0;
        for (int key = 0; key < 128; ++key) {
            if (stub->held[key]) {
                // Equal temperament from key 69 at 440 Hz; key 81 gives 880 Hz.
                const double hz = 440.0 * std::pow(2.0, (key - 69) / 12.0);
                sum += stub->level[key] * std::cos(stub->phase[key]);
                stub->phase[key] += hz * step;
            }
        }
        // One key at velocity 127 with the initial gain 0.5 starts at 0.5 left and 0.25 right.
        // Held keys add up without clipping.
        const float sample = static_cast<float>(sum) * stub->params[0];
        outputs[0][f] = sample;
        outputs[1][f] = 0.5f * sample;
    }
    // Events past the block's end still change the key state, so a late note-off leaves no key
    // hanging; a late note-on sounds from the next block's first frame.
    while (next < stub->pendingCount) {
        stub->apply(stub->pending[next++]);
    }
    stub->pendingCount = 0;
}

void process(AEffect* effect, float** inputs, float** outputs, VstInt32 frames) {
    processReplacing(effect, inputs, outputs, frames);
}

}  // namespace

STUB_EXPORT AEffect* VSTPluginMain(audioMasterCallback host) {
    // The record doesn't exist yet, so the host is asked with a null effect. An answer of 0
    // refuses the load before anything is allocated or logged.
    const VstIntPtr version = host(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f);
    if (version == 0) {
        return nullptr;
    }
    auto* stub = new Stub;
    stub->host = host;
    if (const char* path = std::getenv("RENDER_STUB_LOG")) {
        // Mode "w" empties the file, so a new instance replaces an earlier log. If the variable is
        // unset or the open fails, the stub plays on without logging.
        stub->log = std::fopen(path, "w");
    }
    stub->note("version %.0f", static_cast<double>(version));

    AEffect& e = stub->effect;
    e.magic = kEffectMagic;
    e.dispatcher = &dispatcher;
    e.process = &process;
    e.setParameter = &setParameter;
    e.getParameter = &getParameter;
    e.numPrograms = kNumPrograms;
    e.numParams = kNumParams;
    e.numInputs = 0;
    e.numOutputs = 2;
    e.flags = effFlagsCanReplacing | effFlagsIsSynth;
    e.ioRatio = 1.0f;
    e.object = stub;
    e.uniqueID = 0x53747562;  // 'Stub'
    e.version = 1;
    e.processReplacing = &processReplacing;
    return &e;
}

#endif
