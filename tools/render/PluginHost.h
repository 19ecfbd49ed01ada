#pragma once

// Loads a VST 2 plug-in library the way a host does and drives one instance:
// dlopen, the exported entry (VSTPluginMain, or the legacy `main`), the
// dispatcher, setParameter and processReplacing. Only the plain interface
// records are used; no plug-in code is linked into the tool.
//
// The host callback answers audioMasterVersion with 2400, audioMasterGetTime
// with the time info of the block being rendered (sample rate, sample
// position, tempo with the tempo-valid flag), audioMasterWantMidi with 1 and
// everything else with 0. Since the callback has no user pointer of its own
// (the plug-in calls it before its record reaches the host), one PluginHost
// at a time is live per process.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/vst2/AEffect.h"
#include "platform/vst2/VstEvents.h"
#include "platform/vst2/VstTimeInfo.h"

class PluginHost {
public:
    // Throws RenderError when the library cannot be opened, has no entry, or
    // the entry gives no valid plug-in.
    explicit PluginHost(const std::string& libraryPath);
    ~PluginHost();
    PluginHost(const PluginHost&) = delete;
    PluginHost& operator=(const PluginHost&) = delete;

    int numParameters() const { return effect->numParams; }
    int numPrograms() const { return effect->numPrograms; }
    int numOutputs() const { return effect->numOutputs; }

    std::string effectName();
    std::string vendorName();
    std::string parameterName(int index);
    std::string parameterDisplay(int index);
    std::string parameterLabel(int index);
    float parameter(int index);
    void setParameter(int index, float value);
    void setProgram(int number);
    int program();
    std::string programName();

    // Sample rate and largest block, before start.
    void configure(double sampleRate, int maxBlockFrames);
    // Audio on (effMainsChanged 1, effStartProcess) and off again.
    void start();
    void stop();

    // One host block: the events (deltaFrames already relative to the block)
    // through effProcessEvents, then processReplacing for `frames` frames at
    // the given transport position and tempo. Outputs are in output(channel).
    void processBlock(const VstMidiEvent* events, int eventCount, int64_t samplePos, double tempo,
                      int frames);
    const float* output(int channel) const { return outputs[channel].data(); }

private:
    static VstIntPtr hostCallback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                  void* ptr, float opt);
    VstIntPtr dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0,
                       void* ptr = nullptr, float opt = 0.0f);
    std::string dispatchText(VstInt32 opcode, VstInt32 index = 0);
    void close();

    void* library = nullptr;
    AEffect* effect = nullptr;
    bool running = false;
    VstTimeInfo timeInfo{};
    std::vector<std::vector<float>> inputs;
    std::vector<std::vector<float>> outputs;
    std::vector<float*> inputPointers;
    std::vector<float*> outputPointers;
    std::vector<VstMidiEvent> midiEvents;  // the block's events, owned until the next block
    std::vector<unsigned char> eventList;  // VstEvents header and its pointer array
};
