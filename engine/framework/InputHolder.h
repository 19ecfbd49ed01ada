#pragma once

#include "engine/framework/AudioModuleHolder.h"
#include "engine/framework/ControlModuleHolder.h"
#include "engine/framework/InputModule.h"
#include "engine/framework/SynthContext.h"

// A holder of N-input modules. Connecting input k links input k of every
// module it owns to the module of slot k's holder for the same voice and
// channel (moduleAt wraps, so a one-voice input is shared by every voice), or
// to the zero constant when the slot is empty. All owned modules are linked,
// not only the used ones, so a module that comes into use when the voice
// count rises never reads a stale link.
//
// HolderKind is ControlModuleHolder (modules derive from InputModule<N,
// ScalarModule>) or AudioModuleHolder (InputModule<N, AudioModule>).
template <int N, class HolderKind>
class InputHolder : public HolderKind {
    static_assert(N >= 1 && N <= 8, "one to eight inputs");

public:
    using LinkedModule = InputModule<N, typename HolderKind::OutputBase>;

    InputHolder(SynthContext* context, ModuleCreator creator,
                CountMode countMode = countFollowsInputs, int reservedVoices = kMaxVoiceCount)
        : HolderKind(context, creator, N, countMode, reservedVoices) {
        // A new module's links already point at the zero constant.
    }

    void connectInput(int k) override {
        if (k < 0 || k >= N) return;
        ModuleHolder* source = this->inputHolder(k);
        Module* const* table = source ? source->moduleTable() : nullptr;
        const LinkBasis basis{source,
                              table,
                              table ? source->voiceCount() : 0,
                              table ? source->channelCount() : 0,
                              this->channelCount(),
                              this->ownedModuleCount()};
        const LinkBasis before = linkedFrom[k];
        linkedFrom[k] = basis;
        // A rebuild re-links every input, most of them to what they hold.
        if (basis == before) return;
        const int owned = basis.owned;
        if (!table) {
            // No source, or one that owns no modules: every link reads zero.
            for (int i = 0; i < owned; ++i)
                static_cast<LinkedModule*>(this->ownedModule(i))->setInput(k, nullptr);
            return;
        }
        // The links moduleAt would give, with the voice and channel wrapped
        // around the source's counts by counting, not dividing. When only
        // the source's voice count changed, voices below both counts keep
        // their links: a voice count change re-links only the wrapped ones.
        const int channels = basis.channels;
        const int sourceVoices = basis.sourceVoices;
        const int sourceChannels = basis.sourceChannels;
        int firstVoice = 0;
        if (before.source == source && before.table == table &&
            before.sourceChannels == sourceChannels && before.channels == channels &&
            before.owned == owned)
            firstVoice = before.sourceVoices < sourceVoices ? before.sourceVoices : sourceVoices;
        int channel = 0;
        int sourceVoice = firstVoice == sourceVoices ? 0 : firstVoice;
        int sourceChannel = 0;
        for (int i = firstVoice * channels; i < owned; ++i) {
            Module* link = table[sourceVoice * sourceChannels + sourceChannel];
            static_cast<LinkedModule*>(this->ownedModule(i))->setInput(k, link);
            if (++sourceChannel == sourceChannels) sourceChannel = 0;
            if (++channel == channels) {
                channel = 0;
                sourceChannel = 0;
                if (++sourceVoice == sourceVoices) sourceVoice = 0;
            }
        }
    }

#define QUORVEL_INPUT_SOURCE(k)                                    \
    void setInputSource##k(ModuleHolder* holder) requires(N > k) { \
        this->setInputHolder(holder, k);                           \
    }                                                              \
    ModuleHolder* inputSource##k() const requires(N > k) { return this->inputHolder(k); }

    QUORVEL_INPUT_SOURCE(0)
    QUORVEL_INPUT_SOURCE(1)
    QUORVEL_INPUT_SOURCE(2)
    QUORVEL_INPUT_SOURCE(3)
    QUORVEL_INPUT_SOURCE(4)
    QUORVEL_INPUT_SOURCE(5)
    QUORVEL_INPUT_SOURCE(6)
    QUORVEL_INPUT_SOURCE(7)
#undef QUORVEL_INPUT_SOURCE

    // Wiring shortcuts: slots 0..M-1 in ascending order.
    void setInputSources1(ModuleHolder* a) { setSources({a}); }
    void setInputSources2(ModuleHolder* a, ModuleHolder* b) requires(N >= 2) { setSources({a, b}); }
    void setInputSources3(ModuleHolder* a, ModuleHolder* b, ModuleHolder* c) requires(N >= 3) {
        setSources({a, b, c});
    }
    void setInputSources4(ModuleHolder* a, ModuleHolder* b, ModuleHolder* c,
                          ModuleHolder* d) requires(N >= 4) {
        setSources({a, b, c, d});
    }
    void setInputSources5(ModuleHolder* a, ModuleHolder* b, ModuleHolder* c, ModuleHolder* d,
                          ModuleHolder* e) requires(N >= 5) {
        setSources({a, b, c, d, e});
    }
    void setInputSources6(ModuleHolder* a, ModuleHolder* b, ModuleHolder* c, ModuleHolder* d,
                          ModuleHolder* e, ModuleHolder* f) requires(N >= 6) {
        setSources({a, b, c, d, e, f});
    }
    void setInputSources7(ModuleHolder* a, ModuleHolder* b, ModuleHolder* c, ModuleHolder* d,
                          ModuleHolder* e, ModuleHolder* f, ModuleHolder* g) requires(N >= 7) {
        setSources({a, b, c, d, e, f, g});
    }
    void setInputSources8(ModuleHolder* a, ModuleHolder* b, ModuleHolder* c, ModuleHolder* d,
                          ModuleHolder* e, ModuleHolder* f, ModuleHolder* g,
                          ModuleHolder* h) requires(N >= 8) {
        setSources({a, b, c, d, e, f, g, h});
    }

private:
    // What the links of one input were last made from: they are a function of
    // these alone (a source's table keeps its entries while it lives).
    struct LinkBasis {
        const ModuleHolder* source = nullptr;
        Module* const* table = nullptr;
        int sourceVoices = 0;
        int sourceChannels = 0;
        int channels = 0;
        int owned = 0;
        bool operator==(const LinkBasis&) const = default;
    };
    LinkBasis linkedFrom[N];

    template <int M>
    void setSources(ModuleHolder* const (&holders)[M]) {
        for (int k = 0; k < M; ++k) this->setInputHolder(holders[k], k);
    }
};

// Control-rate holder templates.
template <int N>
using ControlInputHolder = InputHolder<N, ControlModuleHolder>;
using OneInputHolder = ControlInputHolder<1>;
using TwoInputHolder = ControlInputHolder<2>;
using ThreeInputHolder = ControlInputHolder<3>;
using FourInputHolder = ControlInputHolder<4>;
using FiveInputHolder = ControlInputHolder<5>;
using SixInputHolder = ControlInputHolder<6>;
using SevenInputHolder = ControlInputHolder<7>;
using EightInputHolder = ControlInputHolder<8>;

// Audio-rate holder templates.
template <int N>
using AudioInputHolder = InputHolder<N, AudioModuleHolder>;
using OneInputAudioHolder = AudioInputHolder<1>;
using TwoInputAudioHolder = AudioInputHolder<2>;
using ThreeInputAudioHolder = AudioInputHolder<3>;
using FourInputAudioHolder = AudioInputHolder<4>;
using FiveInputAudioHolder = AudioInputHolder<5>;
using SixInputAudioHolder = AudioInputHolder<6>;
using SevenInputAudioHolder = AudioInputHolder<7>;
using EightInputAudioHolder = AudioInputHolder<8>;

// The same templates under the names of their users.
using RingModHolderBase = TwoInputAudioHolder;
using SyncPulseHolderBase = ThreeInputAudioHolder;
