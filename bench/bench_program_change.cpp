// How long the audio thread's blocks take while the host's user-interface
// thread edits the plug-in. The audio thread renders 64-frame host blocks at
// 44.1 kHz, paced at real time, with 64 held keys of the heavy patch (two
// high-quality saws, 24 dB lowpass swept by ENV1, delay on); a second thread
// edits as an editor does, each configuration its own way. Every program the
// editor selects is that heavy patch too (odd programs with a pulse for
// oscillator 2 and the 24 dB highpass), so the voices keep sounding. One
// more configuration has the audio thread itself change programs through
// MIDI, for comparison.
//
// Reported per configuration, as a share of the 64-frame period: the worst
// block ("worst_pct"), the 99.9th percentile ("p999_pct") and the median
// ("median_pct"), over "blocks" blocks; and the longest single edit call on
// the editor's thread ("edit_max_pct"). The audio thread asks for real-time
// scheduling, as hosts give theirs, so that other processes do not preempt
// it; where that is refused ("realtime" 0) the figures include preemption.

#include <benchmark/benchmark.h>

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "bench/support/HeavyPatchPlugin.h"

namespace {

using namespace heavy_patch;
using Clock = std::chrono::steady_clock;

constexpr auto kPeriod = std::chrono::nanoseconds(static_cast<long>(1e9 * kFrames / kRate));
constexpr double kSeconds = 6.0;

enum class Editing { none, parameters, programs, structure, midiPrograms };

// The user-interface thread: one edit about every 10 ms, with the reads an
// editor makes to redraw.
void edit(AEffect* effect, Editing editing, const std::atomic<bool>& stop, double& longest) {
    char text[256];
    int n = 0;
    while (!stop.load()) {
        ++n;
        const auto start = Clock::now();
        switch (editing) {
            case Editing::none:
            case Editing::midiPrograms:  // the audio thread changes programs
                break;
            case Editing::parameters:
                effect->setParameter(effect, Param::FilterCutoff, 0.4f + 0.02f * float(n % 10));
                effect->setParameter(effect, Param::FilterResonance, 0.3f + 0.04f * float(n % 7));
                effect->setParameter(effect, Param::MixerOsc2Level, 0.4f + 0.02f * float(n % 5));
                break;
            case Editing::programs:
                effect->dispatcher(effect, effSetProgram, 0, n % 512, nullptr, 0.0f);
                effect->dispatcher(effect, effGetProgramName, 0, 0, text, 0.0f);
                break;
            case Editing::structure:
                switch (n % 4) {
                    case 0:
                        effect->setParameter(effect, Param::VoiceCount,
                                             n % 8 ? 1.0f : option(47, 64));
                        break;
                    case 1:
                        effect->setParameter(effect, Param::Osc2Waveform,
                                             option(n % 8 < 4 ? 8 : 11, 12));
                        break;
                    case 2:
                        effect->setParameter(effect, Param::FilterType,
                                             option(n % 8 < 4 ? 3 : 7, 16));
                        break;
                    default:
                        effect->setParameter(effect, Param::Osc1Waveform,
                                             option(n % 8 < 4 ? 8 : 11, 12));
                        break;
                }
                break;
        }
        if (editing != Editing::none && editing != Editing::midiPrograms) {
            for (int32_t index : {Param::FilterCutoff, Param::Osc2Waveform, Param::VoiceCount}) {
                effect->getParameter(effect, index);
                effect->dispatcher(effect, effGetParamDisplay, index, 0, text, 0.0f);
            }
        }
        longest = std::max(longest, std::chrono::duration<double>(Clock::now() - start).count());
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void blocksWhileEditing(benchmark::State& state, Editing editing) {
    // The keys reach their sustain before the measurement.
    HeavyRig rig;
    AEffect* effect = rig.effect;
    KeyEvents keysOff(false);
    KeyEvents programChange(false);
    programChange.header->numEvents = 1;
    programChange.events[0].midiData[0] = static_cast<char>(0xC0);

    const int blocks = static_cast<int>(kSeconds * kRate / kFrames);
    std::vector<double> took;
    took.reserve(static_cast<std::size_t>(blocks));
    double longestEdit = 0.0;
    bool realtime = false;
    for (auto _ : state) {
        std::atomic<bool> stop{false};
        std::thread editor(edit, effect, editing, std::cref(stop), std::ref(longestEdit));
        sched_param priority{};
        priority.sched_priority = 70;
        realtime = pthread_setschedparam(pthread_self(), SCHED_FIFO, &priority) == 0;
        auto deadline = Clock::now();
        for (int b = 0; b < blocks; ++b) {
            deadline += kPeriod;
            std::this_thread::sleep_until(deadline);
            // Every 32 blocks the keys are struck again, so that voices a
            // program change or a voice count cut keep sounding.
            if (b % 32 == 0) {
                effect->dispatcher(effect, effProcessEvents, 0, 0, keysOff.header, 0.0f);
                rig.render();
                rig.strikeKeys();
                continue;
            }
            // A MIDI program change is applied by the audio thread itself.
            if (editing == Editing::midiPrograms && b % 8 == 4) {
                programChange.events[0].midiData[1] = static_cast<char>(b % 128);
                effect->dispatcher(effect, effProcessEvents, 0, 0, programChange.header, 0.0f);
            }
            const auto start = Clock::now();
            rig.render();
            took.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        }
        stop.store(true);
        priority.sched_priority = 0;
        pthread_setschedparam(pthread_self(), SCHED_OTHER, &priority);
        editor.join();
        state.SetIterationTime(kSeconds);
    }

    std::sort(took.begin(), took.end());
    const double period = std::chrono::duration<double>(kPeriod).count();
    const auto share = [&](double seconds) { return 100.0 * seconds / period; };
    state.counters["worst_pct"] = share(took.back());
    state.counters["p999_pct"] = share(took[took.size() * 999 / 1000]);
    state.counters["median_pct"] = share(took[took.size() / 2]);
    state.counters["blocks"] = static_cast<double>(took.size());
    state.counters["edit_max_pct"] = share(longestEdit);
    state.counters["realtime"] = realtime ? 1.0 : 0.0;
}

void alone(benchmark::State& state) { blocksWhileEditing(state, Editing::none); }
void nonStructuralParameters(benchmark::State& state) {
    blocksWhileEditing(state, Editing::parameters);
}
void programChanges(benchmark::State& state) { blocksWhileEditing(state, Editing::programs); }
void voiceCountWaveformFilterType(benchmark::State& state) {
    blocksWhileEditing(state, Editing::structure);
}
void midiProgramChanges(benchmark::State& state) {
    blocksWhileEditing(state, Editing::midiPrograms);
}

}  // namespace

BENCHMARK(alone)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(nonStructuralParameters)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(programChanges)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(voiceCountWaveformFilterType)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(midiProgramChanges)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
