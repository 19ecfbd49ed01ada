#pragma once

// The plug-in as the edit benchmarks play it: 64-frame host blocks at
// 44.1 kHz from a host that gives a tempo, every bank filled with the heavy
// patch (two high-quality saws, 24 dB lowpass swept by ENV1, delay on, 64
// voices; odd programs with a pulse for oscillator 2 and the 24 dB
// highpass), and the host event lists that strike and release 64 keys.

#include <cstdio>
#include <vector>

#include "engine/oscillators/OscillatorTables.h"
#include "platform/vst2/VstEvents.h"
#include "platform/vst2/VstOpcodes.h"
#include "platform/vst2/VstTimeInfo.h"
#include "plugin/EditionPlugin.h"
#include "plugin/FactoryProgramTable.h"
#include "plugin/parameters/ParameterId.h"
#include "plugin/parameters/ParameterTable.h"

namespace heavy_patch {

constexpr int kFrames = 64;
constexpr double kRate = 44100.0;
constexpr int kKeys = 64;

inline VstTimeInfo hostTime = [] {
    VstTimeInfo time{};
    time.sampleRate = kRate;
    time.tempo = 120.0;
    time.flags = kVstTempoValid;
    return time;
}();

inline VstIntPtr host(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
    switch (opcode) {
        case audioMasterVersion:
            return 2400;
        case audioMasterGetTime:
            return reinterpret_cast<VstIntPtr>(&hostTime);
        case audioMasterWantMidi:
            return 1;
        default:
            return 0;
    }
}

inline float option(int32_t index, int32_t count) { return indexToNormalized(index, count); }

// The heavy patch as program values; `variant` 1 swaps oscillator 2 to the
// high-quality pulse and the filter to the 24 dB highpass.
inline ProgramRecord heavyProgram(int variant) {
    ProgramRecord p = FactoryProgramTable::program(0);
    p.value[Param::Osc1Waveform] = option(8, 12);  // Saw (High Quality)
    p.value[Param::Osc2Waveform] = option(variant ? 11 : 8, 12);
    p.value[Param::Osc2Detune] = 0.55f;
    p.value[Param::MixerOsc1Level] = 0.5f;
    p.value[Param::MixerOsc2Level] = 0.5f;
    p.value[Param::FilterOn] = 1.0f;
    p.value[Param::FilterType] = option(variant ? 7 : 3, 16);
    p.value[Param::FilterCutoff] = 0.5f;
    p.value[Param::FilterResonance] = 0.5f;
    p.value[Param::FilterModAConnection] = option(4, 16);
    p.value[Param::FilterModADepth] = 0.75f;
    p.value[Param::Env1SustainLevel] = 0.7f;
    p.value[Param::EffectOn] = 1.0f;
    p.value[Param::EffectMix] = 0.5f;
    p.value[Param::EffectFeedback] = 0.75f;
    p.value[Param::EffectDelayTime] = 0.8f;
    p.value[Param::OutputVolume] = 0.5f;
    p.value[Param::VoiceCount] = 1.0f;  // 64 voices
    std::snprintf(p.name, sizeof p.name, "Heavy %d", variant);
    return p;
}

// The plug-in with every bank filled with the heavy patch.
class HeavyPlugin : public EditionPlugin {
public:
    HeavyPlugin() : EditionPlugin(host) {
        std::vector<ProgramRecord> bank(ProgramStore::kBankSize);
        for (int i = 0; i < ProgramStore::kBankSize; ++i) bank[i] = heavyProgram(i % 2);
        for (int b = 0; b < ProgramStore::kBankCount; ++b) programStore.replaceBank(b, bank.data());
    }
};

// A host's event list of note-ons (or note-offs) for the held keys.
struct KeyEvents {
    explicit KeyEvents(bool on) {
        for (int k = 0; k < kKeys; ++k) {
            VstMidiEvent& e = events[k];
            e.type = kVstMidiType;
            e.byteSize = sizeof(VstMidiEvent);
            e.midiData[0] = static_cast<char>(on ? 0x90 : 0x80);
            e.midiData[1] = static_cast<char>(30 + k);
            e.midiData[2] = static_cast<char>(on ? 100 : 0);
        }
        header = reinterpret_cast<VstEvents*>(storage);
        header->numEvents = kKeys;
        for (int k = 0; k < kKeys; ++k) header->events[k] = reinterpret_cast<VstEvent*>(&events[k]);
    }
    VstMidiEvent events[kKeys] = {};
    alignas(VstEvents) unsigned char storage[sizeof(VstEvents) + kKeys * sizeof(VstEvent*)] = {};
    VstEvents* header;
};

// The plug-in started as a host starts it, with the heavy patch's program 0
// selected and the keys held until they sound at their sustain.
struct HeavyRig {
    HeavyRig() {
        effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, static_cast<float>(kRate));
        effect->dispatcher(effect, effSetBlockSize, 0, kFrames, nullptr, 0.0f);
        effect->dispatcher(effect, effMainsChanged, 0, 1, nullptr, 0.0f);
        effect->dispatcher(effect, effSetProgram, 0, 0, nullptr, 0.0f);
        strikeKeys();
        for (int i = 0; i < static_cast<int>(0.5 * kRate / kFrames); ++i) render();
    }
    // One host block.
    void render() { effect->processReplacing(effect, nullptr, outputs, kFrames); }
    void strikeKeys() { effect->dispatcher(effect, effProcessEvents, 0, 0, keysOn.header, 0.0f); }

    // The oscillator tables come before the plug-in.
    struct Tables {
        Tables() { buildOscillatorTables(); }
    } tables;
    HeavyPlugin plugin;
    AEffect* effect = plugin.getAeffect();
    KeyEvents keysOn{true};
    std::vector<float> left = std::vector<float>(kFrames);
    std::vector<float> right = std::vector<float>(kFrames);
    float* outputs[2] = {left.data(), right.data()};
};

}  // namespace heavy_patch
