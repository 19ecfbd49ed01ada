#pragma once

#include "engine/framework/AudioModule.h"
#include "engine/framework/ScalarModule.h"
#include "engine/framework/SynthContext.h"

#include <cstdint>

// Adds N input links to a control-rate (ScalarModule) or audio-rate
// (AudioModule) module. The passes visit input 0 to N-1 in order. A link is
// never null: a new module and a link set to null point at the context's zero
// constant, whose output reads as 0.0 both as a value and as samples.
template <int N, class OutputBase>
class InputModule : public OutputBase {
    static_assert(N >= 1 && N <= 8, "one to eight inputs");

public:
    static constexpr int inputCount = N;

    explicit InputModule(SynthContext* context) : OutputBase(context) {
        for (Module*& link : links) link = context->zeroModule();
    }

    void resetInputs(std::uint32_t tick) override {
        for (Module* link : links) link->resetThrough(tick);
    }

    // Final: update below pulls the inputs itself.
    void updateInputs(std::uint32_t tick) final {
        for (Module* link : links) link->pull(tick);
    }

    // The plain update with the inputs pulled in place, one virtual call
    // fewer per module and block.
    void update(std::uint32_t tick) override {
        if (!this->claimTick(tick)) return;
        for (Module* link : links) link->pull(tick);
        this->process();
    }

    void setInput(int k, Module* module) {
        links[k] = module ? module : this->context()->zeroModule();
    }
    Module* input(int k) const { return links[k]; }
    // First float of input k's output: its value, or its first sample.
    const float* inputOutput(int k) const { return links[k]->finishedOutput(); }
    float inputValue(int k) const { return *links[k]->outputData(); }

#define QUORVEL_INPUT_ACCESSORS(k)                                                               \
    void setInput##k(Module* module) requires(N > k) { setInput(k, module); }                    \
    Module* input##k() const requires(N > k) { return links[k]; }                                \
    const float* input##k##Output() const requires(N > k) { return links[k]->finishedOutput(); } \
    float input##k##Value() const requires(N > k) { return *links[k]->outputData(); }

    QUORVEL_INPUT_ACCESSORS(0)
    QUORVEL_INPUT_ACCESSORS(1)
    QUORVEL_INPUT_ACCESSORS(2)
    QUORVEL_INPUT_ACCESSORS(3)
    QUORVEL_INPUT_ACCESSORS(4)
    QUORVEL_INPUT_ACCESSORS(5)
    QUORVEL_INPUT_ACCESSORS(6)
    QUORVEL_INPUT_ACCESSORS(7)
#undef QUORVEL_INPUT_ACCESSORS

protected:
    Module* links[N];
};

// Control-rate bases.
using OneInputModule = InputModule<1, ScalarModule>;
using TwoInputModule = InputModule<2, ScalarModule>;
using ThreeInputModule = InputModule<3, ScalarModule>;
using FourInputModule = InputModule<4, ScalarModule>;
using FiveInputModule = InputModule<5, ScalarModule>;
using SixInputModule = InputModule<6, ScalarModule>;
using SevenInputModule = InputModule<7, ScalarModule>;
using EightInputModule = InputModule<8, ScalarModule>;

// Audio-rate bases.
using OneInputAudioModule = InputModule<1, AudioModule>;
using TwoInputAudioModule = InputModule<2, AudioModule>;
using ThreeInputAudioModule = InputModule<3, AudioModule>;
using FourInputAudioModule = InputModule<4, AudioModule>;
using FiveInputAudioModule = InputModule<5, AudioModule>;
using SixInputAudioModule = InputModule<6, AudioModule>;
using SevenInputAudioModule = InputModule<7, AudioModule>;
using EightInputAudioModule = InputModule<8, AudioModule>;

// The same bases under the names of their users.
using DelayInputStageBase = OneInputAudioModule;
using RingModModuleBase = TwoInputAudioModule;
using DelayLineBase = TwoInputAudioModule;
using CutFilterBase = TwoInputAudioModule;
using SyncPulseModuleBase = ThreeInputAudioModule;
using FeedbackMixerBase = ThreeInputAudioModule;
using EffectOutputMixerBase = FourInputAudioModule;
