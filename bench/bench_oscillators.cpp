/*
 * Times the low and middle forms of the sine, triangle, saw and pulse oscillators when free
 * running, synced and frequency modulated. One function template per form builds a context,
 * constant input modules and an oscillator, connects the inputs in the order that form takes them,
 * and passes the oscillator to runBlocks for the timed loop. The setup stays outside the timing.
 * Inputs are declared before the oscillator that points to them, so they are destroyed after it.
 */
#include "engine/framework/AudioModule.h"
#include "engine/framework/ScalarModule.h"
#include "engine/framework/SynthContext.h"
#include "engine/oscillators/PulseOscLow.h"
#include "engine/oscillators/PulseOscLowFm.h"
#include "engine/oscillators/PulseOscLowSync.h"
#include "engine/oscillators/PulseOscMiddle.h"
#include "engine/oscillators/PulseOscMiddleFm.h"
#include "engine/oscillators/PulseOscMiddleSync.h"
#include "engine/oscillators/SawOscLow.h"
#include "engine/oscillators/SawOscLowFm.h"
#include "engine/oscillators/SawOscLowSync.h"
#include "engine/oscillators/SawOscMiddle.h"
#include "engine/oscillators/SawOscMiddleFm.h"
#include "engine/oscillators/SawOscMiddleSync.h"
#include "engine/oscillators/SinOscLow.h"
#include "engine/oscillators/SinOscLowFm.h"
#include "engine/oscillators/SinOscLowSync.h"
#include "engine/oscillators/SinOscMiddle.h"
#include "engine/oscillators/SinOscMiddleFm.h"
#include "engine/oscillators/SinOscMiddleSync.h"
#include "engine/oscillators/TriOscLow.h"
#include "engine/oscillators/TriOscLowFm.h"
#include "engine/oscillators/TriOscLowSync.h"
#include "engine/oscillators/TriOscMiddle.h"
#include "engine/oscillators/TriOscMiddleFm.h"
#include "engine/oscillators/TriOscMiddleSync.h"
#include "tests/support/StandInModules.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

// Cost of one 64-frame block of each oscillator form, its inputs held
// constant: about 440 Hz at 44.1 kHz, width 0.3, a sync master at 1.37
// times the own step, and for FM a sine modulator at depth 0 (plain path)
// or 2 (modulated path).

namespace {

// The block is filled once in the constructor and the empty update leaves it alone, so the cost of
// making a modulation signal never enters the FM figures.
class Modulator : public AudioModule {
public:
    explicit Modulator(SynthContext* context) : AudioModule(context) {
        // At 0.2 radians per sample a cycle takes about 31 samples, so a 64-frame block holds
        // about two cycles, peaking near 0.5.
        for (int n = 0; n < blockSize(); ++n)
            samples()[n] = 0.5f * std::sin(0.2f * static_cast<float>(n));
    }
    void reset(std::uint32_t) override {}
    void update(std::uint32_t) override {}
};

// Cycles per sample: 440 / 44100 is about 0.00998, or roughly 100 samples to a cycle.
constexpr float kStep = 440.0f / 44100.0f;

template <class Osc>
void runBlocks(benchmark::State& state, Osc& osc) {
    // The tick goes up with each pass, so no two updates of an oscillator carry the same one.
    std::uint32_t tick = 1;
    for (auto _ : state) {
        osc.update(tick++);
        // Sample 63 is the last of a 64-frame block; reading it keeps the result in use.
        benchmark::DoNotOptimize(osc.samples()[63]);
    }
}

template <class Osc>
void freeRunning(benchmark::State& state) {
    SynthContext context;
    FixedValueModule step(&context, kStep), width(&context, 0.3f);
    Osc osc(&context);
    osc.setInput0(&step);
    // The branch is discarded at compile time for one-input forms, so they need no setInput1.
    // Their width module then stays unconnected.
    if constexpr (Osc::inputCount > 1) osc.setInput1(&width);
    runBlocks(state, osc);
}

template <class Osc>
void synced(benchmark::State& state) {
    SynthContext context;
    // The master's step is about 0.0137, a cycle of some 73 samples against the oscillator's 100.
    // It therefore wraps before the oscillator finishes a cycle, but not in every 64-frame block.
    FixedValueModule step(&context, kStep), master(&context, 1.37f * kStep), width(&context, 0.3f);
    Osc osc(&context);
    osc.setInput0(&step);
    osc.setInput1(&master);
    if constexpr (Osc::inputCount > 2) osc.setInput2(&width);
    runBlocks(state, osc);
}

// The modulator takes input 0, which moves the step to input 1. Depth comes last, so its index
// depends on whether the form has a width: input 3 with one, input 2 without.
template <class Osc>
void modulated(benchmark::State& state) {
    SynthContext context;
    Modulator modulator(&context);
    FixedValueModule step(&context, kStep), width(&context, 0.3f),
        depth(&context, static_cast<float>(state.range(0)));
    Osc osc(&context);
    osc.setInput0(&modulator);
    osc.setInput1(&step);
    if constexpr (Osc::inputCount > 3) {
        osc.setInput2(&width);
        osc.setInput3(&depth);
    } else {
        osc.setInput2(&depth);
    }
    runBlocks(state, osc);
}

}  // namespace

BENCHMARK(freeRunning<SinOscLow>);
BENCHMARK(freeRunning<TriOscLow>);
BENCHMARK(freeRunning<SawOscLow>);
BENCHMARK(freeRunning<PulseOscLow>);
BENCHMARK(freeRunning<SinOscMiddle>);
BENCHMARK(freeRunning<TriOscMiddle>);
BENCHMARK(freeRunning<SawOscMiddle>);
BENCHMARK(freeRunning<PulseOscMiddle>);
BENCHMARK(synced<SinOscLowSync>);
BENCHMARK(synced<TriOscLowSync>);
BENCHMARK(synced<SawOscLowSync>);
BENCHMARK(synced<PulseOscLowSync>);
BENCHMARK(synced<SinOscMiddleSync>);
BENCHMARK(synced<TriOscMiddleSync>);
BENCHMARK(synced<SawOscMiddleSync>);
BENCHMARK(synced<PulseOscMiddleSync>);
// Each argument becomes a run of its own, and modulated reads it through range(0) as the depth.
BENCHMARK(modulated<SinOscLowFm>)->Arg(0)->Arg(2);
BENCHMARK(modulated<TriOscLowFm>)->Arg(0)->Arg(2);
BENCHMARK(modulated<SawOscLowFm>)->Arg(0)->Arg(2);
BENCHMARK(modulated<PulseOscLowFm>)->Arg(0)->Arg(2);
BENCHMARK(modulated<SinOscMiddleFm>)->Arg(0)->Arg(2);
BENCHMARK(modulated<TriOscMiddleFm>)->Arg(0)->Arg(2);
BENCHMARK(modulated<SawOscMiddleFm>)->Arg(0)->Arg(2);
BENCHMARK(modulated<PulseOscMiddleFm>)->Arg(0)->Arg(2);
