// Two threads drive one plug-in the way hosts do: the audio thread renders in
// host blocks of changing sizes and feeds MIDI that learns, moves mapped
// controllers, changes programs and banks, while the host's tempo changes; the
// user-interface thread sets and reads parameters and their texts, selects and
// names programs, changes the voice count and the sample rate, suspends and
// resumes, and copies and pastes programs. Built with ThreadSanitizer by
// scripts/checks/tsan-stress, it must report nothing; in the ordinary build
// it checks that the output stays finite.
//
// QUORVEL_STRESS_SECONDS sets how long the threads run (default 1).

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/oscillators/OscillatorTables.h"
#include "platform/vst2/VstOpcodes.h"
#include "platform/vst2/VstPinProperties.h"
#include "platform/vst2/VstTimeInfo.h"
#include "plugin/EditionPlugin.h"
#include "plugin/EditorConnection.h"
#include "tests/support/PluginRig.h"

namespace {

// The tempo the host reports; changed and read on the audio thread only.
VstTimeInfo hostTime{};
// Atomic because the callback may read it on whichever thread calls the host, while the audio
// thread changes it.
std::atomic<bool> hostGivesTime{true};

// Stands in for the host's callback. It answers the version, time and MIDI questions, and returns
// 0, which means no or unsupported, for every other opcode.
VstIntPtr stressHost(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
    switch (opcode) {
        case audioMasterVersion:
            return 2400;
        case audioMasterGetTime:
            // Hands out the address of hostTime, not a copy, or null when the host gives no time,
            // so the plug-in has to cope with both.
            return hostGivesTime.load() ? reinterpret_cast<VstIntPtr>(&hostTime) : 0;
        case audioMasterWantMidi:
            return 1;
        default:
            return 0;
    }
}

// An editor that counts what it is told; the plug-in calls it only with its
// lock held, so plain counters must not race.
class CountingEditor : public EditorConnection {
public:
    void setParameter(int32_t, float value) override {
        sum += value;
        ++calls;
    }
    // Reads a value from the record instead of just counting the call, so that ThreadSanitizer can
    // see a write to the same value from the other thread.
    void setProgramRecord(const ProgramRecord& program) override {
        sum += program.value[0];
        ++calls;
    }
    void setProgramName(const char*) override { ++calls; }
    void setControllerMap(const float*) override { ++calls; }
    void setProgramAndControllerMap(const ProgramRecord&, const float*) override { ++calls; }
    void setTitles(const char*, const char*) override { ++calls; }
    // Walks through the whole first text for the same reason; a null text adds nothing to the
    // length.
    void setStatusText(const char* first, const char*) override {
        length += first ? std::strlen(first) : 0;
        ++calls;
    }

    // Read by the test after both threads have been joined, which is why plain numbers are enough
    // here too.
    long calls = 0;
    double sum = 0.0;
    std::size_t length = 0;
};

// A small deterministic generator per thread.
struct Dice {
    // A linear congruential generator that relies on unsigned overflow to wrap at 2^32. The low
    // bits of such a generator repeat after short periods, so next drops the lowest eight.
    uint32_t state;
    uint32_t next() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
    // Gives 0 to n - 1; n must be above 0, as it is the divisor.
    int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }
    // Has 100001 steps, so that both 0.0 and 1.0 can come up exactly.
    float unit() { return static_cast<float>(next() % 100001u) / 100000.0f; }
};

// A text that is not a number reads as 0, and 0 or less falls back to one second: "2.5" gives 2.5,
// while "abc" and "-3" give 1.
double stressSeconds() {
    const char* text = std::getenv("QUORVEL_STRESS_SECONDS");
    const double seconds = text ? std::atof(text) : 1.0;
    return seconds > 0.0 ? seconds : 1.0;
}

void runAudioThread(EditionPlugin& plugin, const std::atomic<bool>& stop, long& blocks,
                    bool& finite) {
    AEffect* effect = plugin.getAeffect();
    // Each thread has its own generator with a fixed seed, so neither shares state with the other.
    // The draws repeat from run to run, but the interleaving of the threads does not.
    Dice dice{1234u};
    // Larger than the longest call, which is 1 + 599 = 600 frames.
    std::vector<float> left(700), right(700);
    float* outputs[2] = {left.data(), right.data()};
    while (!stop.load()) {
        plugin_rig::MidiList midi;
        const int frames = 1 + dice.below(600);
        // Zero to five events a call, each at an offset from 0 to frames - 1, so that it falls
        // inside the block about to be rendered.
        for (int i = dice.below(6); i > 0; --i) {
            const int32_t at = dice.below(frames);
            const auto note = static_cast<uint8_t>(36 + dice.below(48));
            switch (dice.below(9)) {
                case 0:
                case 1:
                    // Velocity runs from 1 to 127, because MIDI reads a note-on with velocity 0 as
                    // a note-off.
                    midi.noteOn(at, note, static_cast<uint8_t>(1 + dice.below(127)));
                    break;
                case 2:
                    midi.noteOff(at, note);
                    break;
                case 3:  // mapped and learnt controllers
                case 4:
                    midi.controller(at, static_cast<uint8_t>(1 + dice.below(20)),
                                    static_cast<uint8_t>(dice.below(128)));
                    break;
                case 5:
                    midi.programChange(at, static_cast<uint8_t>(dice.below(128)));
                    break;
                case 6:
                    midi.controller(at, 0, static_cast<uint8_t>(dice.below(8)));  // bank select
                    break;
                case 7:
                    // 0xE0 is pitch bend, with two data bytes of seven bits each.
                    midi.add(at, 0xE0, static_cast<uint8_t>(dice.below(128)),
                             static_cast<uint8_t>(dice.below(128)));
                    break;
                default:
                    // Controller 64 is the sustain pedal and 123 is all notes off.
                    midi.controller(at, static_cast<uint8_t>(dice.below(2) ? 64 : 123),
                                    static_cast<uint8_t>(dice.below(128)));
                    break;
            }
        }
        // About one call in twenty changes the tempo, and after a quarter of those changes the
        // host gives no time at all.
        if (dice.below(20) == 0) {
            hostTime.tempo = 60.0 + dice.below(140);
            hostTime.flags = kVstTempoValid;
            hostGivesTime.store(dice.below(4) != 0);
        }
        // The events go in before the render call they belong to, as VST 2 hosts deliver them.
        effect->dispatcher(effect, effProcessEvents, 0, 0, midi.list(), 0.0f);
        // The older process call adds to what the buffers hold, while processReplacing overwrites
        // it, so both paths through the plug-in get used.
        if (dice.below(3) == 0) {
            effect->process(effect, nullptr, outputs, frames);
        } else {
            effect->processReplacing(effect, nullptr, outputs, frames);
        }
        for (int i = 0; i < frames; ++i) {
            // Once false, finite stays false, so a single bad sample anywhere in the run is
            // remembered.
            finite = finite && std::isfinite(left[i]) && std::isfinite(right[i]);
            // Cleared after each call because an accumulating call would otherwise pile up on old
            // samples and grow without end.
            left[i] = right[i] = 0.0f;
        }
        ++blocks;
    }
}

void runInterfaceThread(EditionPlugin& plugin, const std::atomic<bool>& stop, long& operations) {
    AEffect* effect = plugin.getAeffect();
    Dice dice{98765u};
    char text[512];
    while (!stop.load()) {
        // One index for this round, shared by the setting, the reading and the text cases.
        const int index = dice.below(176);
        switch (dice.below(16)) {
            case 0:
            case 1:
                effect->setParameter(effect, index, dice.unit());
                break;
            case 2:
                effect->getParameter(effect, index);
                break;
            case 3:
                effect->dispatcher(effect, effGetParamDisplay, index, 0, text, 0.0f);
                effect->dispatcher(effect, effGetParamLabel, index, 0, text, 0.0f);
                effect->dispatcher(effect, effGetParamName, index, 0, text, 0.0f);
                break;
            case 4:
                effect->dispatcher(effect, effSetProgram, 0, dice.below(512), nullptr, 0.0f);
                break;
            case 5:
                effect->dispatcher(effect, effGetProgramName, 0, 0, text, 0.0f);
                effect->dispatcher(effect, effGetProgram, 0, 0, nullptr, 0.0f);
                break;
            case 6: {
                // A writable array, since the dispatcher takes a non-const pointer and a string
                // literal would not convert.
                char name[] = "Stress";
                effect->dispatcher(effect, effSetProgramName, 0, 0, name, 0.0f);
                // Draws up to 519, past the 0 to 511 used for selecting programs, so indices
                // beyond that range are asked for as well.
                effect->dispatcher(effect, effGetProgramNameIndexed, dice.below(520), 0, text,
                                   0.0f);
                break;
            }
            case 7:  // the voice count, through the host's parameter call
                effect->setParameter(effect, Param::VoiceCount, dice.unit());
                break;
            case 8:
                effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr,
                                   dice.below(2) ? 44100.0f : 48000.0f);
                break;
            case 9:
                effect->dispatcher(effect, effMainsChanged, 0, dice.below(2), nullptr, 0.0f);
                break;
            case 10:  // learn on a slot, or bind it to a parameter
                // One draw in three is exactly 1.0, which a uniform draw would reach about once in
                // 100001 times.
                effect->setParameter(effect, Param::mapControl(dice.below(16)),
                                     dice.below(3) ? dice.unit() : 1.0f);
                effect->setParameter(effect, Param::mapParameter(dice.below(16)), dice.unit());
                break;
            case 11:  // the editor's COPY and PASTE
                plugin.setProgram(dice.below(2) ? -1 : -2);
                break;
            case 12: {
                VstPinProperties pin{};
                effect->dispatcher(effect, effGetOutputProperties, dice.below(3), 0, &pin, 0.0f);
                break;
            }
            case 13:  // structural changes: waveforms, sync, filter type and on/off
                effect->setParameter(effect, dice.below(2) ? 0 : 12, dice.unit());
                effect->setParameter(effect, dice.below(2) ? 30 : 29, dice.unit());
                effect->setParameter(effect, Param::Osc1Sync, dice.unit());
                break;
            case 14:  // the editor's own parameter changes
                // Calls the plug-in object directly, not through the AEffect function pointers
                // used by the host's parameter calls.
                plugin.setParameter(index, dice.unit());
                break;
            default:
                // The announced size, 1 to 4096, is drawn without regard to what the audio thread
                // renders, so a call may be longer than the announced block.
                effect->dispatcher(effect, effSetBlockSize, 0, 1 + dice.below(4096), nullptr, 0.0f);
                effect->dispatcher(effect, effCanDo, 0, 0, const_cast<char*>("receiveVstEvents"),
                                   0.0f);
                break;
        }
        ++operations;
    }
}

TEST(ThreadStress, AudioAndInterfaceThreadsShareThePlugin) {
    // The tables are built and hostTime is filled before either thread exists; starting a thread
    // makes these writes visible to it without a lock.
    buildOscillatorTables();
    hostTime.sampleRate = 44100.0;
    hostTime.tempo = 120.0;
    hostTime.flags = kVstTempoValid;

    // Held by a plain pointer because effClose at the end deletes the object; a smart pointer
    // would delete it a second time.
    auto* plugin = new EditionPlugin(&stressHost);
    CountingEditor editor;
    plugin->setEditorInterface(&editor);
    AEffect* effect = plugin->getAeffect();
    effect->dispatcher(effect, effMainsChanged, 0, 1, nullptr, 0.0f);

    std::atomic<bool> stop{false};
    long blocks = 0;
    long operations = 0;
    bool finite = true;
    // std::thread copies its arguments, so std::ref is needed for the thread to work on these
    // variables themselves.
    std::thread audio(runAudioThread, std::ref(*plugin), std::cref(stop), std::ref(blocks),
                      std::ref(finite));
    std::thread interface(runInterfaceThread, std::ref(*plugin), std::cref(stop),
                          std::ref(operations));
    std::this_thread::sleep_for(std::chrono::duration<double>(stressSeconds()));
    stop.store(true);
    // Both joins must come before the plain counters are read: a finished join makes the thread's
    // writes visible here, and nothing else guards them.
    audio.join();
    interface.join();

    std::printf("audio calls %ld, interface operations %ld\n", blocks, operations);
    // Low floors that only show that both threads really ran; the counts depend on the machine and
    // on ThreadSanitizer's slowdown.
    EXPECT_GT(blocks, 10);
    EXPECT_GT(operations, 10);
    EXPECT_TRUE(finite);
    EXPECT_GT(editor.calls, 0);
    // Detached first, so that closing cannot call into the editor, which is a local object of this
    // test.
    plugin->setEditorInterface(nullptr);
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);  // deletes the plug-in
}

}  // namespace
