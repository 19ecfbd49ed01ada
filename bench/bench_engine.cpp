// Time per 64-frame block of the whole engine at 44.1 kHz, and the real-time
// factor: seconds of audio rendered per second of CPU on one core
// ("rt_factor"). Every configuration renders the same fixed number of blocks
// after a pre-roll that lets every note reach its sustain.

#include "engine/framework/ValueScale.h"
#include "engine/oscillators/WaveformIndex.h"
#include "tests/support/EngineRig.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

using namespace engine_rig;

constexpr int measuredBlocks = 20000;
constexpr double sampleRate = 44100.0;
constexpr double blockSeconds = blockFrames / sampleRate;

// The normalised free delay time for a time in seconds (0.001..1 s, exponential).
float delayTimeFor(double seconds) {
    return static_cast<float>(std::log(seconds / 0.001) / std::log(1000.0));
}

// The neutral program with one voice: a middle-quality sine through the
// 12 dB lowpass.
std::unique_ptr<EngineRig> lightRig() {
    std::array<float, parameterCount> p = initProgram;
    p[Param::VoiceCount] = 0.0f;  // 1 voice
    return std::make_unique<EngineRig>(p);
}

// Two high-quality saws at equal levels, a 24 dB lowpass swept by ENV1, the
// delay on with mix 0.5, feedback 0.5 and 0.3 s.
std::unique_ptr<EngineRig> heavyRig(int voices) {
    auto rig = std::make_unique<EngineRig>();
    rig->setVoiceCount(voices);
    SynthEngine& e = rig->engine;
    e.setOsc1Waveform(waveformSawHigh);
    e.setOsc2Waveform(waveformSawHigh);
    e.setOsc2Detune(0.1f);
    e.setMixerOsc1Level(0.5f);
    e.setMixerOsc2Level(0.5f);
    e.setFilterOn(1);
    e.setFilterType(3);  // lowpass 24 dB
    e.setFilterCutoffFrequency(80.0f);
    e.setFilterResonance(0.5f);
    e.setFilterModAConnection(4);  // ENV1 -> frequency
    e.setFilterModADepth(0.5f);
    e.setEnv1SustainLevel(0.7f);
    e.setEffectOn(1);
    e.setEffectMixLevel(0.5f);
    e.setEffectDelayFeedback(0.5f);
    e.setEffectDelayTime(delayTimeFor(0.3));
    e.setOutputVolume(0.5f);
    return rig;
}

void holdNotes(EngineRig& rig, int count) {
    for (int i = 0; i < count; ++i) rig.noteOn(30 + i, 100);
    rig.render(static_cast<int>(0.5 / blockSeconds));
}

void releaseNotes(EngineRig& rig, int count) {
    for (int i = 0; i < count; ++i) rig.noteOff(30 + i);
    rig.render(static_cast<int>(2.0 / blockSeconds));
}

// Voices whose signal the voice sum adds in the current block.
int soundingVoices(EngineRig& rig) {
    const VoiceSumHolder* sum = rig.engine.getAmp()->getOutput();
    int count = 0;
    for (int v = 0; v < sum->summedVoiceCount(); ++v) count += sum->voiceRecord(v).active ? 1 : 0;
    return count;
}

void renderBlocks(benchmark::State& state, EngineRig& rig, int expectedSounding) {
    if (soundingVoices(rig) != expectedSounding) {
        state.SkipWithError("the configuration does not sound the voices it should");
        return;
    }
    for (auto _ : state) {
        rig.renderBlock();
        benchmark::DoNotOptimize(rig.engine.getOutputLeft()[0]);
        benchmark::DoNotOptimize(rig.engine.getOutputRight()[0]);
    }
    state.counters["rt_factor"] =
        benchmark::Counter(blockSeconds, benchmark::Counter::kIsIterationInvariantRate);
}

void oneVoiceMiddleSineLowpass12(benchmark::State& state) {
    auto rig = lightRig();
    holdNotes(*rig, 1);
    renderBlocks(state, *rig, 1);
}

void sixteenVoicesHeavy(benchmark::State& state) {
    auto rig = heavyRig(16);
    holdNotes(*rig, 16);
    renderBlocks(state, *rig, 16);
}

void sixtyFourVoicesHeavy(benchmark::State& state) {
    auto rig = heavyRig(64);
    holdNotes(*rig, 64);
    renderBlocks(state, *rig, 64);
}

void sixtyFourVoicesReleasedSilent(benchmark::State& state) {
    auto rig = heavyRig(64);
    holdNotes(*rig, 64);
    releaseNotes(*rig, 64);
    renderBlocks(state, *rig, 0);
}

}  // namespace

BENCHMARK(oneVoiceMiddleSineLowpass12)->Iterations(measuredBlocks)->Unit(benchmark::kMicrosecond);
BENCHMARK(sixteenVoicesHeavy)->Iterations(measuredBlocks)->Unit(benchmark::kMicrosecond);
BENCHMARK(sixtyFourVoicesHeavy)->Iterations(measuredBlocks)->Unit(benchmark::kMicrosecond);
BENCHMARK(sixtyFourVoicesReleasedSilent)->Iterations(measuredBlocks)->Unit(benchmark::kMicrosecond);
