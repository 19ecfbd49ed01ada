#pragma once

// Stand-in modules and holders for tests: constants with call counters, a
// player of a prepared signal, a probe that sums its inputs and logs the
// order in which modules compute, a per-voice source whose value is its voice
// index, and holders for each.

#include "engine/framework/AudioModule.h"
#include "engine/framework/InputHolder.h"
#include "engine/framework/ScalarModule.h"
#include "engine/framework/SourceHolder.h"
#include "engine/framework/VoiceHolder.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// A control value that takes part in the passes: each update that runs sets
// the output to the value and counts; a reset clears the output as any module
// does.
class ConstantModule : public ScalarModule {
public:
    explicit ConstantModule(SynthContext* context, float value = 0.0f)
        : ScalarModule(context), constant(value) {
        signal.set(value);
    }

    void setValue(float value) {
        constant = value;
        signal.set(value);
    }
    float constantValue() const { return constant; }

    void process() override {
        ++processes;
        signal.set(constant);
    }
    void resetState() override { ++resetStates; }

    int processCount() const { return processes; }
    int resetStateCount() const { return resetStates; }

private:
    float constant;
    int processes = 0;
    int resetStates = 0;
};

// A block of samples all equal to the value, refilled on every update that runs.
class ConstantAudioModule : public AudioModule {
public:
    explicit ConstantAudioModule(SynthContext* context, float value = 0.0f)
        : AudioModule(context), constant(value) {
        fill();
    }

    void setValue(float value) {
        constant = value;
        fill();
    }

    void process() override {
        ++processes;
        fill();
    }

    int processCount() const { return processes; }

private:
    void fill() {
        for (float& sample : buffer) sample = constant;
    }

    float constant;
    int processes = 0;
};

// Plays a signal block by block, one block per update that runs (silence
// after its end), and counts the blocks it computed.
class ScriptedAudioModule : public AudioModule {
public:
    explicit ScriptedAudioModule(SynthContext* context) : AudioModule(context) {}

    void play(std::vector<float> samplesToPlay) {
        script = std::move(samplesToPlay);
        position = 0;
    }
    // The same value in every sample, for ever.
    void hold(float value) {
        script.clear();
        held = value;
    }

    void process() override {
        float* out = samples();
        for (int i = 0; i < blockSize(); ++i, ++position)
            out[i] = script.empty() ? held : (position < script.size() ? script[position] : 0.0f);
        ++processes;
    }

    int processCount() const { return processes; }

private:
    std::vector<float> script;
    std::size_t position = 0;
    float held = 0.0f;
    int processes = 0;
};

// A value set from outside that every pass leaves alone (no stamp, no clear).
class FixedValueModule : public ScalarModule {
public:
    explicit FixedValueModule(SynthContext* context, float value = 0.0f) : ScalarModule(context) {
        signal.set(value);
    }
    void setValue(float value) { signal.set(value); }
    void reset(std::uint32_t) override {}
    void update(std::uint32_t) override {}
};

// N inputs; process: output = offset + sum of the input values, counted and
// appended as the probe's id to an optional shared log; resetState is counted
// and logged as minus the id.
template <int N>
class ProbeModule : public InputModule<N, ScalarModule> {
public:
    explicit ProbeModule(SynthContext* context) : InputModule<N, ScalarModule>(context) {}

    void setOffset(float value) { offset = value; }
    void setLog(std::vector<int>* log, int probeId) {
        computeLog = log;
        id = probeId;
    }

    void process() override {
        float sum = offset;
        for (int k = 0; k < N; ++k) sum += this->inputValue(k);
        this->signal.set(sum);
        ++processes;
        if (computeLog) computeLog->push_back(id);
    }
    void resetState() override {
        ++resetStates;
        if (computeLog) computeLog->push_back(-id);
    }

    int processCount() const { return processes; }
    int resetStateCount() const { return resetStates; }

private:
    float offset = 0.0f;
    std::vector<int>* computeLog = nullptr;
    int id = 0;
    int processes = 0;
    int resetStates = 0;
};

// N audio inputs; process: each sample = offset + the sum of the inputs'
// samples at that index.
template <int N>
class AudioSumModule : public InputModule<N, AudioModule> {
public:
    explicit AudioSumModule(SynthContext* context) : InputModule<N, AudioModule>(context) {}

    void setOffset(float value) { offset = value; }

    void process() override {
        float* out = this->samples();
        for (int i = 0; i < this->blockSize(); ++i) {
            float sum = offset;
            for (int k = 0; k < N; ++k) sum += this->inputOutput(k)[i];
            out[i] = sum;
        }
        ++processes;
    }

    int processCount() const { return processes; }

private:
    float offset = 0.0f;
    int processes = 0;
};

// A per-voice value: voice index x scale + offset, set on every update.
class VoiceValueModule : public ScalarModule {
public:
    explicit VoiceValueModule(SynthContext* context) : ScalarModule(context) {}

    void setVoiceIndex(int voice) {
        voiceIndex = voice;
        refresh();
    }
    int voice() const { return voiceIndex; }
    void setScale(float value, float offsetValue) {
        scale = value;
        offset = offsetValue;
        refresh();
    }

    void process() override { refresh(); }

private:
    void refresh() { signal.set(static_cast<float>(voiceIndex) * scale + offset); }

    int voiceIndex = 0;
    float scale = 1.0f;
    float offset = 0.0f;
};

// One ConstantModule for the whole instrument.
class ConstantHolder : public SourceHolder {
public:
    explicit ConstantHolder(SynthContext* context, float value = 0.0f)
        : SourceHolder(context, createModule<ConstantModule>) {
        setValue(value);
    }
    void setValue(float value) { constant()->setValue(value); }
    ConstantModule* constant() const { return static_cast<ConstantModule*>(module()); }
};

// One VoiceValueModule per voice, following the context's voice count.
class VoiceValueHolder : public VoiceHolder {
public:
    explicit VoiceValueHolder(SynthContext* context)
        : VoiceHolder(context, createModule<VoiceValueModule>, assignVoiceIndex<VoiceValueModule>) {
    }
    VoiceValueModule* voiceModule(int voice) const {
        return static_cast<VoiceValueModule*>(moduleAt(voice, 0));
    }
};

// A mode-0 holder of ProbeModule<N> (or any count mode given).
template <int N>
class ProbeHolder : public ControlInputHolder<N> {
public:
    explicit ProbeHolder(SynthContext* context, CountMode countMode = countFollowsInputs)
        : ControlInputHolder<N>(context, createModule<ProbeModule<N>>, countMode) {}
    ProbeModule<N>* probe(int voice) const {
        return static_cast<ProbeModule<N>*>(this->moduleAt(voice, 0));
    }
};

// One ConstantAudioModule for the whole instrument.
class ConstantAudioHolder : public AudioModuleHolder {
public:
    explicit ConstantAudioHolder(SynthContext* context, float value = 0.0f)
        : AudioModuleHolder(context, createModule<ConstantAudioModule>, 0, countFollowsInputs, 1) {
        constant()->setValue(value);
    }
    ConstantAudioModule* constant() const {
        return static_cast<ConstantAudioModule*>(ownedModule(0));
    }
};

// A mode-0 holder of AudioSumModule<N>.
template <int N>
class AudioSumHolder : public AudioInputHolder<N> {
public:
    explicit AudioSumHolder(SynthContext* context)
        : AudioInputHolder<N>(context, createModule<AudioSumModule<N>>) {}
    AudioSumModule<N>* sum(int voice) const {
        return static_cast<AudioSumModule<N>*>(this->moduleAt(voice, 0));
    }
};

// The control value a holder's module for one voice put out last.
inline float valueOf(const ModuleHolder& holder, int voice = 0) {
    return *holder.moduleAt(voice, 0)->outputData();
}
