// What one change costs the audio thread, with 64 held keys of the heavy
// patch: the change made by the audio thread itself (as a MIDI program
// change or a deferred edit is made), the first block rendered after it and
// a steady block some blocks later, each the median over many changes back
// and forth, in microseconds ("change_us", "first_block_us",
// "steady_block_us") and the largest change ("change_max_us"). The keys are
// struck again after every change, so voices a program change or a smaller
// voice count silenced sound again before the next one.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/support/HeavyPatchPlugin.h"

namespace {

using namespace heavy_patch;
using Clock = std::chrono::steady_clock;

constexpr int kChanges = 200;

// A change between two settings: a parameter's two values, or (program
// true) two program numbers.
struct Change {
    int32_t parameter;
    float first;
    float second;
    bool program;
};

double microseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::micro>(to - from).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void changeBackAndForth(benchmark::State& state, Change change) {
    HeavyRig rig;
    AEffect* effect = rig.effect;

    std::vector<double> changeTimes, firstBlocks, steadyBlocks;
    for (auto _ : state) {
        for (int n = 0; n < kChanges; ++n) {
            const float value = n % 2 ? change.second : change.first;
            const auto start = Clock::now();
            if (change.program)
                effect->dispatcher(effect, effSetProgram, 0, static_cast<int>(value), nullptr,
                                   0.0f);
            else
                effect->setParameter(effect, change.parameter, value);
            const auto changed = Clock::now();
            rig.render();
            const auto firstDone = Clock::now();
            for (int i = 0; i < 6; ++i) rig.render();
            const auto steadyStart = Clock::now();
            rig.render();
            const auto steadyDone = Clock::now();
            rig.strikeKeys();
            for (int i = 0; i < 4; ++i) rig.render();
            changeTimes.push_back(microseconds(start, changed));
            firstBlocks.push_back(microseconds(changed, firstDone));
            steadyBlocks.push_back(microseconds(steadyStart, steadyDone));
        }
    }
    state.counters["change_us"] = median(changeTimes);
    state.counters["change_max_us"] = *std::max_element(changeTimes.begin(), changeTimes.end());
    state.counters["first_block_us"] = median(firstBlocks);
    state.counters["steady_block_us"] = median(steadyBlocks);
}

void voiceCount(benchmark::State& state) {
    changeBackAndForth(state, {Param::VoiceCount, 1.0f, option(47, 64), false});
}
void osc2Waveform(benchmark::State& state) {
    changeBackAndForth(state, {Param::Osc2Waveform, option(8, 12), option(11, 12), false});
}
void filterType(benchmark::State& state) {
    changeBackAndForth(state, {Param::FilterType, option(3, 16), option(7, 16), false});
}
void program(benchmark::State& state) { changeBackAndForth(state, {0, 0.0f, 1.0f, true}); }

}  // namespace

BENCHMARK(voiceCount)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(osc2Waveform)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(filterType)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(program)->Iterations(1)->Unit(benchmark::kMillisecond);
