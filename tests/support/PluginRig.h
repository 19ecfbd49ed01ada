#pragma once

// In-process stand-ins for the plug-in's surroundings: a host callback with a
// settable tempo that records the calls it gets, an editor that records what
// the plug-in tells it, a MIDI list builder, a plug-in subclass that
// exposes the block loop's state and a test fixture that joins them.
// Header-only; for tests that link plugin_core.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/oscillators/OscillatorTables.h"
#include "platform/vst2/AEffect.h"
#include "platform/vst2/VstEvents.h"
#include "platform/vst2/VstOpcodes.h"
#include "platform/vst2/VstTimeInfo.h"
#include "plugin/EditionPlugin.h"
#include "plugin/EditorConnection.h"
#include "plugin/ProgramRecord.h"

namespace plugin_rig {

// The host of the tests, one per process (the callback has no user pointer
// before the record exists). Single-threaded use only.
struct FakeHost {
    VstIntPtr version = 2400;
    bool giveTime = true;
    VstTimeInfo time{};
    int timeRequests = 0;
    int wantMidiCalls = 0;
    int automateCalls = 0;

    FakeHost() { setTempo(120.0); }
    void setTempo(double bpm) {
        std::memset(&time, 0, sizeof(time));
        time.sampleRate = 44100.0;
        time.tempo = bpm;
        time.flags = kVstTempoValid;
    }

    static FakeHost& instance() {
        static FakeHost host;
        return host;
    }
    static void reset() { instance() = FakeHost(); }

    static VstIntPtr callback(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
        FakeHost& host = instance();
        switch (opcode) {
            case audioMasterVersion:
                return host.version;
            case audioMasterGetTime:
                ++host.timeRequests;
                return host.giveTime ? reinterpret_cast<VstIntPtr>(&host.time) : 0;
            case audioMasterWantMidi:
                ++host.wantMidiCalls;
                return 1;
            case audioMasterAutomate:
                ++host.automateCalls;
                return 0;
            default:
                return 0;
        }
    }
};

// What the plug-in told its editor.
class RecordingEditor : public EditorConnection {
public:
    struct Status {
        std::string first;
        std::string second;
        bool firstSet;
        bool secondSet;
    };

    void setParameter(int32_t index, float value) override { parameters.push_back({index, value}); }
    void setProgramRecord(const ProgramRecord& program) override {
        lastProgram = program;
        ++programRecords;
    }
    void setProgramName(const char* name) override { names.emplace_back(name ? name : ""); }
    void setControllerMap(const float* values) override {
        std::memcpy(controllerMap, values, sizeof(controllerMap));
        ++controllerMaps;
    }
    void setProgramAndControllerMap(const ProgramRecord& program, const float* values) override {
        lastProgram = program;
        std::memcpy(controllerMap, values, sizeof(controllerMap));
        ++programAndMaps;
    }
    void setTitles(const char* productTitle, const char* versionText) override {
        product = productTitle ? productTitle : "";
        version = versionText ? versionText : "";
    }
    void setStatusText(const char* firstLine, const char* secondLine) override {
        statuses.push_back({firstLine ? firstLine : "", secondLine ? secondLine : "",
                            firstLine != nullptr, secondLine != nullptr});
    }

    const Status& lastStatus() const { return statuses.back(); }

    struct ParameterChange {
        int32_t index;
        float value;
    };
    std::vector<ParameterChange> parameters;
    std::vector<Status> statuses;
    std::vector<std::string> names;  // the renames, as the plug-in kept them
    ProgramRecord lastProgram{};
    float controllerMap[32] = {};
    int programRecords = 0;
    int controllerMaps = 0;
    int programAndMaps = 0;
    std::string product;
    std::string version;
};

// The plug-in with its block-loop state in view.
class InspectablePlugin : public EditionPlugin {
public:
    InspectablePlugin() : EditionPlugin(&FakeHost::callback) {}

    uint32_t blockCount() const { return blockCounter; }
    uint32_t carry() const { return carryFrames; }
    float tempo() const { return hostTempo; }
    bool hasClipboard() const { return clipboardFull; }
};

// A fresh host and a new plug-in with a recording editor for every test.
class PluginFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { buildOscillatorTables(); }

    void SetUp() override {
        FakeHost::reset();
        plugin = std::make_unique<InspectablePlugin>();
        plugin->setEditorInterface(&editor);
    }
    void TearDown() override {
        plugin->setEditorInterface(nullptr);
        plugin.reset();
    }

    // A dispatcher call as the host makes it.
    VstIntPtr dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr = nullptr) {
        AEffect* effect = plugin->getAeffect();
        return effect->dispatcher(effect, opcode, index, value, ptr, 0.0f);
    }

    RecordingEditor editor;
    std::unique_ptr<InspectablePlugin> plugin;
};

// A host event list of MIDI messages, built by the test.
class MidiList {
public:
    MidiList& add(int32_t deltaFrames, uint8_t status, uint8_t data1, uint8_t data2 = 0) {
        VstMidiEvent event{};
        event.type = kVstMidiType;
        event.byteSize = sizeof(VstMidiEvent);
        event.deltaFrames = deltaFrames;
        event.midiData[0] = status;
        event.midiData[1] = data1;
        event.midiData[2] = data2;
        events.push_back(event);
        return *this;
    }
    MidiList& noteOn(int32_t frame, uint8_t note, uint8_t velocity = 100) {
        return add(frame, 0x90, note, velocity);
    }
    MidiList& noteOff(int32_t frame, uint8_t note) { return add(frame, 0x80, note, 0); }
    MidiList& controller(int32_t frame, uint8_t number, uint8_t value) {
        return add(frame, 0xB0, number, value);
    }
    MidiList& programChange(int32_t frame, uint8_t program) { return add(frame, 0xC0, program, 0); }

    // The list in the host's layout; valid until the next add.
    VstEvents* list() {
        storage.assign(sizeof(VstEvents) + events.size() * sizeof(VstEvent*), 0);
        auto* header = reinterpret_cast<VstEvents*>(storage.data());
        header->numEvents = static_cast<int32_t>(events.size());
        for (std::size_t i = 0; i < events.size(); ++i) {
            header->events[i] = reinterpret_cast<VstEvent*>(&events[i]);
        }
        return header;
    }

private:
    std::vector<VstMidiEvent> events;
    std::vector<unsigned char> storage;
};

// Two host channels of a fixed length.
struct StereoBuffer {
    explicit StereoBuffer(std::size_t frames, float fill = 0.0f)
        : left(frames, fill), right(frames, fill) {
        channels[0] = left.data();
        channels[1] = right.data();
    }
    float** outputs() { return channels; }

    std::vector<float> left;
    std::vector<float> right;
    float* channels[2];
};

}  // namespace plugin_rig
