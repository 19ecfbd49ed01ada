// Cost of one 64-frame block of each high-quality oscillator form, and of
// building the band-limited tables.

#include "engine/framework/AudioModule.h"
#include "engine/framework/ScalarModule.h"
#include "engine/framework/SynthContext.h"
#include "engine/oscillators/OscillatorTables.h"
#include "engine/oscillators/PulseOscHigh.h"
#include "engine/oscillators/PulseOscHighFm.h"
#include "engine/oscillators/RampResidualTable.h"
#include "engine/oscillators/SawOscHigh.h"
#include "engine/oscillators/SawOscHighFm.h"
#include "engine/oscillators/SawWavetableSet.h"
#include "engine/oscillators/SinOscHigh.h"
#include "engine/oscillators/SinOscHighFm.h"
#include "engine/oscillators/StepResidualTable.h"
#include "engine/oscillators/TriOscHigh.h"
#include "engine/oscillators/TriOscHighFm.h"
#include "engine/oscillators/TriangleWavetableSet.h"
#include "tests/support/StandInModules.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

namespace {

// A control value set from outside; passes leave it alone.
// A fixed modulator block of about +-0.5.
class FixedSignal : public AudioModule {
public:
    explicit FixedSignal(SynthContext* context) : AudioModule(context) {
        // At 0.3 radians per sample a cycle lasts about 21 samples, giving about three cycles in a
        // 64-frame block.
        for (int i = 0; i < blockSize(); ++i) samples()[i] = 0.5f * std::sin(0.3f * float(i));
    }
    void reset(std::uint32_t) override {}
    void update(std::uint32_t) override {}
};

// Pitches: 440 Hz (many harmonics: residual corrections), 5 kHz (wavetable),
// and a glide between the two sides of the limit (a crossfade every block).
enum Pitch { corrected, table, crossfade };

// Only crossfade uses the iteration: even ones get 2600 Hz and odd ones 2300 Hz, so consecutive
// blocks always differ in pitch. Below 22050 Hz a 440 Hz tone has 50 harmonics, a 5 kHz tone only
// 4.
float stepFor(Pitch pitch, std::int64_t iteration) {
    switch (pitch) {
        case corrected:
            return 440.0f / 44100.0f;
        case table:
            return 5000.0f / 44100.0f;
        case crossfade:
            return (iteration & 1) ? 2300.0f / 44100.0f : 2600.0f / 44100.0f;
    }
    // Reached only if a value outside the three enumerators is cast to Pitch.
    return 0.01f;
}

template <class Osc>
void freeRunning(benchmark::State& state) {
    // The tables are built ahead of the oscillator and the timed loop, so no measured block
    // includes that work.
    buildOscillatorTables();
    SynthContext context;
    FixedValueModule step(&context, 0.01f);
    FixedValueModule width(&context, 0.3f);
    Osc osc(&context);
    osc.setInput0(&step);
    // The test is for exactly two inputs; a form with more would compile with its further inputs
    // left unconnected.
    if constexpr (Osc::inputCount == 2) osc.setInput1(&width);
    // The benchmark argument is the enumerator's number: 0 for corrected, 1 for table and 2 for
    // crossfade.
    const Pitch pitch = Pitch(state.range(0));
    std::uint32_t tick = 0;
    std::int64_t iteration = 0;
    for (auto _ : state) {
        // The step must be set before the update that reads it. It is set on every pass, even for
        // a constant pitch, so all three pitches carry the same small overhead.
        step.setValue(stepFor(pitch, iteration++));
        osc.update(++tick);
        benchmark::DoNotOptimize(osc.samples()[63]);
    }
}

template <class Osc>
void modulated(benchmark::State& state) {
    buildOscillatorTables();
    SynthContext context;
    FixedSignal modulator(&context);
    FixedValueModule step(&context, 0.01f);
    FixedValueModule width(&context, 0.3f);
    // The depth is fixed and not zero, so these runs measure modulation at each pitch and leave
    // out the unmodulated case.
    FixedValueModule depth(&context, 2.0f);
    Osc osc(&context);
    osc.setInput0(&modulator);
    osc.setInput1(&step);
    if constexpr (Osc::inputCount == 4) {
        osc.setInput2(&width);
        osc.setInput3(&depth);
    } else {
        osc.setInput2(&depth);
    }
    const Pitch pitch = Pitch(state.range(0));
    std::uint32_t tick = 0;
    std::int64_t iteration = 0;
    for (auto _ : state) {
        step.setValue(stepFor(pitch, iteration++));
        osc.update(++tick);
        benchmark::DoNotOptimize(osc.samples()[63]);
    }
}

// Apply calls this while registering, adding one run per pitch. A new pitch needs an entry here as
// well as a case in stepFor, or it would never run or would fall through to the default step.
void pitchArgs(benchmark::internal::Benchmark* b) {
    b->ArgName("pitch")->Arg(corrected)->Arg(table)->Arg(crossfade);
}

// One iteration is one complete build, so the time reported is that of the whole set.
void buildSawTables(benchmark::State& state) {
    for (auto _ : state) buildSawWavetableSet();
}
void buildTriangleTables(benchmark::State& state) {
    for (auto _ : state) buildTriangleWavetableSet();
}
void buildResidualTables(benchmark::State& state) {
    // Both residual tables are built in each iteration, so the figure is their sum and cannot be
    // split between them.
    for (auto _ : state) {
        StepResidualTable::build();
        RampResidualTable::build();
    }
}

}  // namespace

// A plain sine has no harmonics above its fundamental, so the choice between correction and
// wavetable has no bearing on it and one pitch is enough.
BENCHMARK(freeRunning<SinOscHigh>)->ArgName("pitch")->Arg(corrected);
BENCHMARK(freeRunning<SawOscHigh>)->Apply(pitchArgs);
BENCHMARK(freeRunning<TriOscHigh>)->Apply(pitchArgs);
BENCHMARK(freeRunning<PulseOscHigh>)->Apply(pitchArgs);
BENCHMARK(modulated<SinOscHighFm>)->ArgName("pitch")->Arg(corrected);
BENCHMARK(modulated<SawOscHighFm>)->Apply(pitchArgs);
BENCHMARK(modulated<TriOscHighFm>)->Apply(pitchArgs);
BENCHMARK(modulated<PulseOscHighFm>)->Apply(pitchArgs);
BENCHMARK(buildSawTables)->Unit(benchmark::kMillisecond);
BENCHMARK(buildTriangleTables)->Unit(benchmark::kMillisecond);
BENCHMARK(buildResidualTables)->Unit(benchmark::kMillisecond);
