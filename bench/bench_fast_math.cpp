// Throughput of the fast math functions, each beside the standard library
// function it replaces, over one block of arguments inside the callers'
// domains.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/framework/FastMath.h"
#include "engine/framework/RandomSource.h"

namespace {

constexpr int blockSize = 1024;

// The generator's state is local and restarts at 1 on each call, so two functions timed over the
// same range, such as sineLookup and std::sin, meet the same arguments. A draw u becomes lo + (hi
// - lo) * u: over -20..20, a draw of 0.75 gives 10.
std::vector<float> arguments(float lo, float hi) {
    std::vector<float> xs(blockSize);
    std::uint32_t seed = 1u;
    for (float& x : xs) {
        x = lo + (hi - lo) * randomUnit(&seed);
    }
    return xs;
}

// F is the lambda's own type, so the compiler can inline the call into the loop; a function
// pointer could add an indirect call to each element and blur the differences between cheap
// functions. The arguments are drawn before the timed loop.
template <typename F>
void runOverBlock(benchmark::State& state, float lo, float hi, F f) {
    const std::vector<float> xs = arguments(lo, hi);
    std::vector<float> out(blockSize);
    for (auto _ : state) {
        for (int i = 0; i < blockSize; ++i) {
            out[i] = f(xs[i]);
        }
        // Letting the pointer escape and then clobbering memory makes the results count as read.
        // Without the pair the compiler could drop the stores and the calls behind them.
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    // Ten iterations count as 10240 items, so the reported rate is calls per second rather than
    // blocks.
    state.SetItemsProcessed(state.iterations() * blockSize);
}

void BM_sineLookup(benchmark::State& s) {
    runOverBlock(s, 0.0f, 1.0f, [](float x) { return sineLookup(x); });
}
void BM_stdSin(benchmark::State& s) {
    // The argument is a phase in turns, so the library side scales it by two pi: 0.25 becomes the
    // sine of pi / 2, which is 1. That multiplication is timed too.
    runOverBlock(s, 0.0f, 1.0f, [](float x) { return std::sin(mathTwoPi * x); });
}
void BM_fastCos(benchmark::State& s) {
    runOverBlock(s, 0.0f, 1.0f, [](float x) { return fastCos(x); });
}
void BM_stdCos(benchmark::State& s) {
    runOverBlock(s, 0.0f, 1.0f, [](float x) { return std::cos(mathTwoPi * x); });
}
void BM_fastTan(benchmark::State& s) {
    // Tangent has poles at half a turn of pi either way; 0.49 * pi is about 1.539, just short of
    // pi / 2 at 1.571.
    runOverBlock(s, -0.49f, 0.49f, [](float x) { return fastTan(x); });
}
void BM_stdTan(benchmark::State& s) {
    runOverBlock(s, -0.49f, 0.49f, [](float x) { return std::tan(mathPi * x); });
}
void BM_fastExp(benchmark::State& s) {
    runOverBlock(s, -20.0f, 20.0f, [](float x) { return fastExp(x); });
}
void BM_stdExp(benchmark::State& s) {
    runOverBlock(s, -20.0f, 20.0f, [](float x) { return std::exp(x); });
}
void BM_fastLog(benchmark::State& s) {
    // The range starts above zero because the logarithm of 0 is minus infinity.
    runOverBlock(s, 0.001f, 100.0f, [](float x) { return fastLog(x); });
}
void BM_stdLog(benchmark::State& s) {
    runOverBlock(s, 0.001f, 100.0f, [](float x) { return std::log(x); });
}
void BM_fastPow(benchmark::State& s) {
    runOverBlock(s, 0.0f, 1.0f, [](float x) { return fastPow(x, 1.0f / 3.0f); });
}
void BM_stdPow(benchmark::State& s) {
    runOverBlock(s, 0.0f, 1.0f, [](float x) { return std::pow(x, 1.0f / 3.0f); });
}
void BM_fastPow10(benchmark::State& s) {
    runOverBlock(s, -3.0f, 0.0f, [](float x) { return fastPow10(x); });
}
void BM_noteToHz(benchmark::State& s) {
    runOverBlock(s, 0.0f, 159.0f, [](float x) { return noteToHz(x); });
}
void BM_stdNoteToHz(benchmark::State& s) {
    // Twelve notes double the frequency from 440 at note 69: note 81 gives 440 * 2^1 = 880.
    runOverBlock(s, 0.0f, 159.0f, [](float x) { return 440.0f * std::exp2((x - 69.0f) / 12.0f); });
}
void BM_clampZeroToLimit(benchmark::State& s) {
    // The range runs past both 0 and the limit of 1, so inputs fall below, inside and above it.
    runOverBlock(s, -1.0f, 2.0f, [](float x) { return clampZeroToLimit(1.0f, x); });
}

// The shared generator: each draw is one atomic read-modify-write.
void BM_randomUnitShared(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(randomUnit());
    }
    state.SetItemsProcessed(state.iterations());
}

// A per-sample generator's block: one reservation, then local steps.
void BM_randomReservedBlock(benchmark::State& state) {
    std::vector<float> out(64);
    for (auto _ : state) {
        // The count reserved, the size of out and the factor in SetItemsProcessed are all 64 and
        // must change together.
        std::uint32_t seed = randomReserve(64);
        for (float& x : out) {
            seed = randomStep(seed);
            x = randomUnitFromSeed(seed);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 64);
}

}  // namespace

BENCHMARK(BM_sineLookup);
BENCHMARK(BM_stdSin);
BENCHMARK(BM_fastCos);
BENCHMARK(BM_stdCos);
BENCHMARK(BM_fastTan);
BENCHMARK(BM_stdTan);
BENCHMARK(BM_fastExp);
BENCHMARK(BM_stdExp);
BENCHMARK(BM_fastLog);
BENCHMARK(BM_stdLog);
BENCHMARK(BM_fastPow);
BENCHMARK(BM_stdPow);
BENCHMARK(BM_fastPow10);
BENCHMARK(BM_noteToHz);
BENCHMARK(BM_stdNoteToHz);
BENCHMARK(BM_clampZeroToLimit);
BENCHMARK(BM_randomUnitShared);
BENCHMARK(BM_randomReservedBlock);
