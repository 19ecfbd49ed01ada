#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>

#include "platform/vst2/AudioEffectX.h"
#include "plugin/ParameterDisplaySet.h"
#include "plugin/ParameterTarget.h"
#include "plugin/ProgramRecord.h"
#include "plugin/ProgramStore.h"
#include "plugin/parameters/ParameterTable.h"

class ControllerMapHandler;
class SynthEngine;
class ValueFormatter;

// The synthesizer as the host sees it, without a window: it owns the value
// scales and formatters, the MIDI and note handler, the engine, the current
// program and the controller map.
//
// Threads: the host calls the dispatcher from its user-interface thread while
// its audio thread renders. Every operation that reads or writes plug-in or
// engine state holds `stateLock`, which the audio thread holds around each
// process call; it is re-entrant, so the parameter and program changes that
// MIDI causes inside the block loop take it again on the same thread.
//
// Program changes and parameter changes made on another thread while the
// audio thread runs take long there: every setter writes into the modules of
// 64 voices, whose memory lives in the audio thread's cache, and the audio
// thread would wait for all of it. So such a change only stores the values
// (every read sees them at once) and notes the setter calls, in order, with
// the engine reset of a program change; the audio thread makes them at the
// start of its next block. The setters whose engine state the parameter
// texts read (LFO modes and speeds, delay sync and time) still run at once.
// On the audio thread itself, or while no audio runs, every change applies
// at once.
class SynthPlugin : public AudioEffectX {
public:
    static constexpr int32_t kNumPrograms = ProgramStore::kProgramCount;
    static constexpr int32_t kNumParams = kParameterCount;
    static constexpr int32_t kNumProgramParams = ProgramRecord::kValueCount;
    static constexpr int32_t kFirstControllerMapParam = kFirstControlSlotParameter;
    static constexpr int32_t kControllerMapSize = Param::kMapValueCount;
    static constexpr int32_t kVoiceCount = 64;
    static constexpr int32_t kBlockSize = 64;

    explicit SynthPlugin(audioMasterCallback audioMaster);
    ~SynthPlugin() override;

    VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                         float opt) override;

    // Parameters.
    void setParameter(VstInt32 index, float value) override;
    float getParameter(VstInt32 index) override;
    void getParameterLabel(VstInt32 index, char* label) override;
    void getParameterDisplay(VstInt32 index, char* text) override;
    void getParameterName(VstInt32 index, char* text) override;

    // Audio.
    void process(float** inputs, float** outputs, VstInt32 sampleFrames) override;
    void processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) override;
    VstInt32 processEvents(VstEvents* events) override;
    void setSampleRate(float newSampleRate) override;
    void suspend() override;
    void resume() override;

    // Programs.
    VstInt32 getProgram() override;
    void setProgram(VstInt32 program) override;
    void setProgramName(const char* name) override;
    void getProgramName(char* name) override;
    bool getProgramNameIndexed(VstInt32 category, VstInt32 index, char* text) override;

    // Information.
    bool getOutputProperties(VstInt32 index, VstPinProperties* properties) override;
    bool getEffectName(char* name) override;
    bool getVendorString(char* text) override;
    bool getProductString(char* text) override;
    VstInt32 getVendorVersion() override;
    VstInt32 canDo(const char* text) override;

    // For the parameter setters, which map a value and call one operation.
    SynthEngine& getEngine() { return *engine; }
    ControllerMapHandler& getNoteHandler() { return *noteHandler; }
    ParameterDisplaySet& getDisplaySet() { return displaySet; }
    // What the parameter setters act on.
    ParameterTarget parameterTarget();
    const ProgramRecord& getCurrentProgram() const { return currentProgram; }
    const float* getControllerMap() const { return controllerMap; }

    // The re-entrant lock described above.
    std::recursive_mutex& getStateLock() { return stateLock; }

protected:
    void pollHostTempo();
    // The tempo of a host time record, -1.0 for none (no record, or a tempo
    // that is not a finite float).
    static float readHostTempo(const VstTimeInfo* info);
    // The block loop of process (Adding) and processReplacing.
    template <bool Adding>
    void runBlockLoop(float** outputs, VstInt32 sampleFrames);
    void applyProgramValues(const ProgramRecord& program);
    void applyControllerMap(const float* values);

    // Runs parameter `index`'s setter with `value`, or notes it for the audio
    // thread (see the class comment).
    void applyParameter(VstInt32 index, float value);
    // The fresh start of a new program: the block count and the engine back
    // to their start, now or at the audio thread's next block.
    void restartEngine();
    // What another thread noted, applied in parameter order, the restart
    // last. Called with the lock held.
    void applyDeferredChanges();

    ParameterDisplaySet displaySet;
    ControllerMapHandler* noteHandler = nullptr;
    SynthEngine* engine = nullptr;
    uint32_t blockCounter = 0;
    uint32_t carryFrames = 0;
    float hostTempo = -1.0f;
    ValueFormatter* lfo1ModeFormatter = nullptr;
    ValueFormatter* lfo2ModeFormatter = nullptr;
    ValueFormatter* lfo1SpeedFormatter = nullptr;
    ValueFormatter* lfo2SpeedFormatter = nullptr;
    ValueFormatter* delayTempoSyncFormatter = nullptr;
    ValueFormatter* delayTimeFormatter = nullptr;
    ValueFormatter* formatters[kNumParams] = {};
    ProgramRecord currentProgram = {};
    float controllerMap[kControllerMapSize] = {};
    // The 512 programs selection reads: the factory table, until a bank file
    // replaces one bank.
    ProgramStore programStore;

    std::recursive_mutex stateLock;

private:
    // A noted setter call; index -1 is the engine reset.
    struct DeferredChange {
        VstInt32 index;
        float value;
    };
    static constexpr int kDeferredCapacity = 4 * kNumProgramParams;

    // Parameter `index`'s setter, run now.
    void runSetter(VstInt32 index, float value);
    // True on a thread other than the audio thread while that one runs.
    bool mustDefer() const;
    void deferChange(VstInt32 index, float value);
    // Applies what is noted when the audio thread has not started a block
    // for a while (a host that stopped processing without suspending).
    void applyDeferredIfAudioStalled();

    // The thread of the last process call; none after a suspend.
    std::atomic<std::thread::id> audioThread{};
    uint32_t audioBlocks = 0;  // process calls so far
    DeferredChange deferred[kDeferredCapacity] = {};
    int deferredCount = 0;
    uint32_t audioBlocksWhenDeferred = 0;
    std::chrono::steady_clock::time_point deferredAt{};
};
