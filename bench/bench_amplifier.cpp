#include "engine/framework/AudioModule.h"
#include "engine/framework/AudioModuleHolder.h"
#include "engine/framework/CountMode.h"
#include "engine/framework/ModuleCreator.h"
#include "engine/framework/ScalarModule.h"
#include "engine/framework/SourceHolder.h"
#include "engine/modulation/NoteHandler.h"
#include "engine/voice/AmpSection.h"
#include "engine/voice/VoiceSum.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

// Cost of one 64-frame block of the amplifier: every voice's gain (envelope,
// velocity curve, LFO, destination) and the voice sum. The filter outputs
// are fixed blocks that no pass changes, so only the amplifier's own work is
// timed. Audible voices add their ramped signal; silent voices cost only
// their gain.

namespace {

class FixedValue : public ScalarModule {
public:
    explicit FixedValue(SynthContext* context) : ScalarModule(context) { signal.set(0.8f); }
    void reset(std::uint32_t) override {}
    void update(std::uint32_t) override {}
};

class FixedBlock : public AudioModule {
public:
    explicit FixedBlock(SynthContext* context) : AudioModule(context) {
        for (int n = 0; n < blockSize(); ++n)
            samples()[n] = 0.5f * std::sin(0.2f * static_cast<float>(n));
    }
    void reset(std::uint32_t) override {}
    void update(std::uint32_t) override {}
};

// Per-voice envelope values: voices below `audible` at 0.8, the rest at 0.
class VoiceLevels : public ControlModuleHolder {
public:
    VoiceLevels(SynthContext* context, int audible)
        : ControlModuleHolder(context, createModule<FixedValue>, 0, countFollowsContext) {
        for (int v = audible; v < ownedModuleCount(); ++v)
            static_cast<ScalarModule*>(ownedModule(v))->output()->set(0.0f);
    }
};

class VoiceBlocks : public AudioModuleHolder {
public:
    explicit VoiceBlocks(SynthContext* context)
        : AudioModuleHolder(context, createModule<FixedBlock>, 0, countFollowsContext) {}
};

struct FilterStandIn {
    ModuleHolder* output;
    ModuleHolder* getOutput() { return output; }
};

void runAmplifier(benchmark::State& state, int voices, int audible) {
    NoteHandler handler(voices, -1);
    VoiceLevels env1(&handler, audible);
    VoiceLevels env2(&handler, audible);
    SourceHolder lfo1(&handler, createModule<FixedValue>);
    SourceHolder lfo2(&handler, createModule<FixedValue>);
    SourceHolder destination(&handler, createModule<FixedValue>);
    VoiceBlocks signal(&handler);
    FilterStandIn filter{&signal};
    AmpSection amp(&handler, &filter, &env1, &env2, &lfo1, &lfo2, &destination);
    amp.setLfoDepth(0.3f);
    amp.setVelocitySens(0.5f);
    VoiceSum* sum = amp.getOutputModule();
    sum->reset(0);
    std::uint32_t tick = 0;
    for (auto _ : state) {
        sum->update(++tick);
        benchmark::DoNotOptimize(sum->samples()[63]);
    }
    // Seconds per voice and block.
    state.counters["per_voice"] = benchmark::Counter(
        voices, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_AmplifierAllAudible(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    runAmplifier(state, voices, voices);
}
BENCHMARK(BM_AmplifierAllAudible)->Arg(1)->Arg(8)->Arg(64);

void BM_AmplifierOneAudibleOf64(benchmark::State& state) { runAmplifier(state, 64, 1); }
BENCHMARK(BM_AmplifierOneAudibleOf64);

void BM_AmplifierAllSilent(benchmark::State& state) { runAmplifier(state, 64, 0); }
BENCHMARK(BM_AmplifierAllSilent);

}  // namespace
