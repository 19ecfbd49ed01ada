// Cost of one 64-frame block of each filter type for one voice, with steady
// controls (coefficients cached) and with the cutoff moving every block
// (coefficients recomputed and ramped), and of the mixer's modules.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/framework/AudioModule.h"
#include "engine/framework/FastMath.h"
#include "engine/framework/InputModule.h"
#include "engine/framework/RandomSource.h"
#include "engine/framework/ScalarModule.h"
#include "engine/framework/SynthContext.h"
#include "engine/voice/BandPass12Filter.h"
#include "engine/voice/BandPass24Filter.h"
#include "engine/voice/BandReject12Filter.h"
#include "engine/voice/BandReject24Filter.h"
#include "engine/voice/Highpass12Filter.h"
#include "engine/voice/Highpass18Filter.h"
#include "engine/voice/Highpass24Filter.h"
#include "engine/voice/Highpass6Filter.h"
#include "engine/voice/Lowpass12Filter.h"
#include "engine/voice/Lowpass18Filter.h"
#include "engine/voice/Lowpass24Filter.h"
#include "engine/voice/Lowpass6Filter.h"
#include "engine/voice/MixerSum.h"
#include "engine/voice/NoiseGenerator.h"

namespace {

// A block of noise that every pass leaves as it is.
class NoiseBlock : public AudioModule {
public:
    // Each instance starts from the same seed, so the filters and the mixer are measured on the
    // same samples. The block is filled once here, which keeps the cost of making noise out of the
    // timed loops.
    explicit NoiseBlock(SynthContext* context) : AudioModule(context) {
        std::uint32_t seed = 99u;
        for (float& x : buffer) x = 0.5f * randomBipolar(&seed);
    }
    void reset(std::uint32_t) override {}
    void update(std::uint32_t) override {}
};

// A control value set from outside that every pass leaves alone.
class Control : public ScalarModule {
public:
    Control(SynthContext* context, float value) : ScalarModule(context) { signal.set(value); }
    void set(float value) { signal.set(value); }
    void reset(std::uint32_t) override {}
    void update(std::uint32_t) override {}
};

// sixDb tells filterBlock which input layout the class has: three inputs when true, four when
// false. The flag must match the class, because filterBlock casts on it without a check.
struct FilterType {
    const char* name;
    ModuleCreator creator;
    bool sixDb;
};

// One entry per filter class; types 8/9, 10/11, 12/13 and 14/15 are one
// class each.
const FilterType filterTypes[] = {
    {"LP6", createLowpass6Filter, true},       {"LP12", createLowpass12Filter, false},
    {"LP18", createLowpass18Filter, false},    {"LP24", createLowpass24Filter, false},
    {"HP6", createHighpass6Filter, true},      {"HP12", createHighpass12Filter, false},
    {"HP18", createHighpass18Filter, false},   {"HP24", createHighpass24Filter, false},
    {"BP12", createBandPass12Filter, false},   {"BP24", createBandPass24Filter, false},
    {"BR12", createBandReject12Filter, false}, {"BR24", createBandReject24Filter, false},
};

// The first argument indexes filterTypes; the second is 0 for a steady cutoff and 1 for a moving
// one. Only the loop is timed, the modules are built before it.
void filterBlock(benchmark::State& state) {
    const FilterType& type = filterTypes[state.range(0)];
    const bool movingCutoff = state.range(1) != 0;
    SynthContext context;
    NoiseBlock signal(&context);
    // The cutoff is handed over as a fraction of the 44.1 kHz sample rate, not in hertz.
    Control step(&context, noteToHz(88.0f) / 44100.0f);
    Control resonance(&context, 0.5f);
    Control level(&context, 4.0f);
    // Declared after the context and the inputs, so the filter is destroyed before the modules it
    // was connected to.
    std::unique_ptr<AudioModule> filter(static_cast<AudioModule*>(type.creator(&context)));
    // The 6 dB types take no resonance, so the level moves from input 3 to input 2.
    if (type.sixDb) {
        auto* three = static_cast<ThreeInputAudioModule*>(filter.get());
        three->setInput0(&signal);
        three->setInput1(&step);
        three->setInput2(&level);
    } else {
        auto* four = static_cast<FourInputAudioModule*>(filter.get());
        four->setInput0(&signal);
        four->setInput1(&step);
        four->setInput2(&resonance);
        four->setInput3(&level);
    }
    std::uint32_t tick = 0;
    for (auto _ : state) {
        // tick is read before the increment below: pass 0 sets note 80, pass 15 note 95 and pass
        // 16 note 80 again, so the cutoff differs from the previous pass each time.
        if (movingCutoff) step.set(noteToHz(80.0f + static_cast<float>(tick % 16)) / 44100.0f);
        filter->update(++tick);
        // Marks the result as used, so the compiler can't drop the work that made it.
        benchmark::DoNotOptimize(filter->samples());
    }
    state.SetLabel(std::string(type.name) + (movingCutoff ? " moving cutoff" : " steady"));
    // One item is one block, so the reported rate is blocks per second, not frames.
    state.SetItemsProcessed(state.iterations());
}
// Twelve filters times two cutoff modes make 24 runs. The range 0 to 11 must stay within
// filterTypes.
BENCHMARK(filterBlock)->ArgsProduct({benchmark::CreateDenseRange(0, 11, 1), {0, 1}});

void mixerSumBlock(benchmark::State& state) {
    const int sources = static_cast<int>(state.range(0));
    SynthContext context;
    NoiseBlock signal(&context);
    Control on(&context, 1.0f);
    Control off(&context, 0.0f);
    MixerSum sum(&context);
    // All sources get the same noise; the inputs from sourceCount on are their switches. With
    // sources = 2, switches 0 and 1 read 1.0 and the rest 0.0.
    for (int k = 0; k < MixerSum::sourceCount; ++k) {
        sum.setInput(k, &signal);
        sum.setInput(MixerSum::sourceCount + k, k < sources ? &on : &off);
    }
    std::uint32_t tick = 0;
    for (auto _ : state) {
        sum.update(++tick);
        benchmark::DoNotOptimize(sum.samples());
    }
    state.SetLabel(std::to_string(sources) + " sources on");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(mixerSumBlock)->DenseRange(0, 4, 1);

void noiseBlock(benchmark::State& state) {
    SynthContext context;
    Control colour(&context, 3000.0f);
    NoiseGenerator noise(&context);
    noise.setInput0(&colour);
    std::uint32_t tick = 0;
    for (auto _ : state) {
        noise.update(++tick);
        benchmark::DoNotOptimize(noise.samples());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(noiseBlock);

}  // namespace
