#include "engine/effect/DelayEffect.h"
#include "engine/framework/AudioModule.h"
#include "engine/framework/SynthContext.h"
#include "engine/framework/ValueScale.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

// Cost of one 64-frame block of the delay effect, both channels, with a
// fixed input block: the full wet path (two lines with a moving read, two
// overdrives, two cut filters, feedback and modulation), and the dry path
// alone.

namespace {

class FixedBlock : public AudioModule {
public:
    explicit FixedBlock(SynthContext* context) : AudioModule(context) {
        for (int n = 0; n < blockSize(); ++n)
            samples()[n] = 0.5f * std::sin(0.2f * static_cast<float>(n));
    }
    void reset(std::uint32_t) override {}
    void update(std::uint32_t) override {}
};

void runDelay(benchmark::State& state, float mix, bool cross, float modDepth) {
    SynthContext context;
    ExponentialScale scale(0.001f, 1.0f);
    FixedBlock input(&context);
    DelayEffect effect(&context, &input, &scale);
    effect.setOutputVolume(1.0f);
    effect.setMixLevel(mix);
    effect.setDelayTime(0.8f);
    effect.setDiffusion(0.3f);
    effect.setFeedback(0.6f);
    effect.setFeedbackConnection(cross);
    effect.setOverdrive(2.0f);
    effect.setLowCut(80.0f);
    effect.setHighCut(9000.0f);
    effect.setModSpeed(0.7f);
    effect.setModDepth(modDepth);
    effect.reset(0);
    std::uint32_t tick = 0;
    for (auto _ : state) {
        effect.renderBlock(++tick);
        benchmark::DoNotOptimize(effect.getOutputLeft()[63]);
        benchmark::DoNotOptimize(effect.getOutputRight()[63]);
    }
}

void BM_DelayWetParallel(benchmark::State& state) { runDelay(state, 0.5f, false, 0.5f); }
BENCHMARK(BM_DelayWetParallel);

void BM_DelayWetCross(benchmark::State& state) { runDelay(state, 0.5f, true, 0.5f); }
BENCHMARK(BM_DelayWetCross);

void BM_DelayWetUnmodulated(benchmark::State& state) { runDelay(state, 0.5f, false, 0.0f); }
BENCHMARK(BM_DelayWetUnmodulated);

void BM_DelayDryOnly(benchmark::State& state) { runDelay(state, 0.0f, false, 0.5f); }
BENCHMARK(BM_DelayDryOnly);

}  // namespace
