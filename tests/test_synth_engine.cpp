/*
 * Plays notes through a synth engine built by EngineRig and checks what comes out: pitch and
 * level, silence after a reset, which modules ran, heap use, and finite, bounded samples. Most
 * tests start from a parameter array returned by a helper, change settings through the rig or the
 * engine's setters, render blocks and then measure the tail, once glides have settled. Structure
 * is checked beside sound: linkedGraph turns the holder links into a list of numbers that two
 * engines can be compared by, and the module stamps tell which modules ran in the last block.
 */
#include "engine/framework/FrameworkLimits.h"
#include "engine/framework/Module.h"
#include "engine/framework/ModuleHolder.h"
#include "engine/synth/SynthEngine.h"
#include "tests/support/EngineRig.h"
#include "tests/support/Spectrum.h"
#include "tests/support/TestSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "tests/support/HeapCounter.h"
#include "tests/support/Tolerances.h"

namespace {

using namespace engine_rig;
using namespace test_signals;

constexpr double sampleRate = 44100.0;
// The output mixers limit softly towards this.
constexpr float outputLimit = 4.0f;

// Rounds down and adds one block, so the rendered time covers at least the seconds asked for; a
// tail of fewer samples than that fits inside it.
int blocksFor(double seconds) { return static_cast<int>(seconds * sampleRate / blockFrames) + 1; }

// The count must not exceed the length of x, or the start would lie before the first sample.
std::vector<float> tail(const std::vector<float>& x, std::size_t count) {
    return std::vector<float>(x.end() - static_cast<std::ptrdiff_t>(count), x.end());
}

// Frequency from the rising zero crossings, interpolated, over the signal.
double zeroCrossingFrequency(const std::vector<float>& x) {
    // A negative first means that no crossing has been seen yet; real positions start at 0.
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (std::size_t i = 1; i < x.size(); ++i) {
        if (x[i - 1] < 0.0f && x[i] >= 0.0f) {
            // The straight line between the two samples is solved for zero: with x[i-1] = -0.1 and
            // x[i] = 0.3 the crossing lies 0.1 / 0.4 = 0.25 of a sample after i - 1. The divisor
            // cannot be zero, since the old sample is below zero and the new one is not.
            const double at = double(i - 1) + double(-x[i - 1]) / double(x[i] - x[i - 1]);
            // The first crossing opens the span without being counted, so crossings is the number
            // of whole periods between first and last.
            if (first < 0.0)
                first = at;
            else
                ++crossings;
            last = at;
        }
    }
    // Crossings at 10, 110 and 210 give 2 periods over 200 samples, so 2 * 44100 / 200 = 441 Hz.
    // With fewer than two crossings there is no span to divide by, and the result is 0.
    return crossings > 0 ? crossings * sampleRate / (last - first) : 0.0;
}

// A test setting: the neutral program with no voice drift (so pitches are
// exact), the effect dry and the output volume at 1.
std::array<float, parameterCount> plainProgram() {
    std::array<float, parameterCount> p = initProgram;
    p[Param::VoiceDetune] = 0.0f;
    p[Param::EffectMix] = 0.0f;
    return p;
}

// Goes through the engine's own setters, not through the rig's parameters. The sine test relies on
// it to see the oscillator's own level at the output, whatever velocity the note has.
void setUnitGains(EngineRig& rig) {
    rig.engine.setOutputVolume(1.0f);
    rig.engine.setMixerOsc1Level(1.0f);
    rig.engine.setEnv1SustainLevel(1.0f);
    rig.engine.setAmplifierVelocitySens(0.0f);
}

// The holders the output reaches through input links, from the amplifier's
// voice sum upward, each written as its ring position, counts and the ring
// positions of its inputs. Two engines built alike give the same list when
// their linked graphs are the same.
std::vector<int> linkedGraph(EngineRig& rig) {
    // Holder addresses differ from one engine to the next, while ring positions depend on the
    // order in the ring alone, so positions are what two engines can be compared by.
    std::map<const ModuleHolder*, int> position;
    int n = 0;
    const ModuleHolder* ring = rig.handler.holderRing();
    // The ring's head only marks start and end and gets no number; the holder after it is position
    // 0.
    for (const ModuleHolder* h = ring->ringNext(); h != ring; h = h->ringNext()) position[h] = n++;

    std::vector<int> signature;
    std::map<const ModuleHolder*, bool> seen;
    std::vector<const ModuleHolder*> stack{rig.engine.getAmp()->getOutput()};
    while (!stack.empty()) {
        const ModuleHolder* h = stack.back();
        stack.pop_back();
        // A holder can be reached along several paths, as OSC1 is through the mix sum and the ring
        // modulator. It is listed at the first visit, which also ends the walk if links form a
        // loop.
        if (seen[h]) continue;
        seen[h] = true;
        signature.push_back(position[h]);
        signature.push_back(h->voiceCount());
        signature.push_back(h->moduleCount());
        for (int k = 0; k < h->inputCount(); ++k) {
            const ModuleHolder* input = h->inputHolder(k);
            // An unlinked input is written as -1, so a missing link changes the list instead of
            // shortening it.
            signature.push_back(input ? position[input] : -1);
            if (input) stack.push_back(input);
        }
    }
    return signature;
}

// The cross-section links the fan-out setters keep.
void expectCrossLinks(EngineRig& rig) {
    // The holders are fetched again on each call, so the check compares the links with the outputs
    // the sections have now, not with those from before a switch.
    SynthEngine& e = rig.engine;
    ModuleHolder* osc1 = e.getOsc1()->getOutput();
    ModuleHolder* osc2 = e.getOsc2()->getOutput();
    EXPECT_EQ(osc2->inputHolder(0), osc1) << "OSC2's FM input follows OSC1";
    EXPECT_EQ(e.getMixer()->mixSumHolder()->inputHolder(0), osc1);
    EXPECT_EQ(e.getMixer()->mixSumHolder()->inputHolder(1), osc2);
    EXPECT_EQ(e.getMixer()->ringModulatorHolder()->inputHolder(0), osc1);
    EXPECT_EQ(e.getMixer()->ringModulatorHolder()->inputHolder(1), osc2);
    EXPECT_EQ(e.getAmp()->getOutput()->inputHolder(0), e.getFilter()->getOutput());
}

// What a sound is made of, for telling sounds apart: the level, and the
// amplitudes at the fundamentals of the two oscillators and a few harmonics.
struct SoundPrint {
    double level;
    std::vector<double> partials;
};

// Gives one partial for each frequency, in the same order. Prints can be compared only if they
// were made from the same frequency list.
SoundPrint printOf(const std::vector<float>& x, const std::vector<double>& frequencies) {
    Spectrum spectrum(x, sampleRate);
    SoundPrint p{rmsOf(x), {}};
    for (double f : frequencies) p.partials.push_back(spectrum.peakAmplitudeNear(f, 4.0));
    return p;
}

double printDistance(const SoundPrint& a, const SoundPrint& b) {
    double d = std::fabs(a.level - b.level);
    for (std::size_t i = 0; i < a.partials.size(); ++i)
        d = std::fmax(d, std::fabs(a.partials[i] - b.partials[i]));
    return d;
}

// Counts the modules of the whole graph that ran in the last block.
int modulesRunInLastBlock(EngineRig& rig) {
    // A module that ran carries the tick of that block as its stamp, so comparing stamps with the
    // current tick counts the work without any hook in the modules.
    int count = 0;
    const Module* ring = rig.handler.moduleRing();
    for (const Module* m = ring->ringNext(); m != ring; m = m->ringNext())
        if (m->stamp() == rig.currentTick()) ++count;
    return count;
}

// Looks at the first module of the voice and takes it to stand for the voice's part of this
// holder.
bool ranInLastBlock(EngineRig& rig, const ModuleHolder* holder, int voice) {
    return holder->moduleAt(voice, 0)->stamp() == rig.currentTick();
}

// ---------------------------------------------------------------------------

TEST(SynthEngine, HeldSineNoteSoundsAtItsFrequencyAndFullLevelOnBothChannels) {
    for (int waveform : {int(waveformSinLow), int(waveformSinMiddle), int(waveformSinHigh)}) {
        SCOPED_TRACE(waveform);
        EngineRig rig(plainProgram());
        rig.engine.setOsc1Waveform(waveform);
        rig.engine.setFilterOn(0);
        setUnitGains(rig);
        rig.noteOn(69, 100);
        std::vector<float> left, right;
        rig.render(blocksFor(0.5), &left, &right);

        // Past the attack and the parameter glides.
        const std::vector<float> steady = tail(left, 16384);
        // Compares the two channels over the whole signal, sample for sample, attack included; the
        // tail serves the checks below. It leaves out roughly the first 0.13 s of the half second.
        EXPECT_EQ(left, right);
        // Within a quarter of a cent, at the oscillator's full level (a sine
        // of peak 0.5) through unit gains, plus the effect input's 1e-5.
        EXPECT_NEAR(zeroCrossingFrequency(steady), 440.0, 0.06);
        EXPECT_NEAR(peakOf(steady.data(), int(steady.size())), 0.5, 0.005);
        // The RMS of a sine is its peak divided by the square root of 2, here about 0.3536.
        // Together with the peak check this rules out a distorted wave that merely reaches the
        // right peak.
        EXPECT_NEAR(rmsOf(steady), 0.5 * std::sqrt(0.5), 0.002);
    }
}

TEST(SynthEngine, OutputAddressesStayAndTheFirstBlockAfterResetFillsThem) {
    EngineRig rig(plainProgram());
    setUnitGains(rig);
    // Taken before anything is rendered, so the comparisons below show that neither the setup nor
    // the rendering moves the buffers.
    const float* left = rig.engine.getOutputLeft();
    const float* right = rig.engine.getOutputRight();
    rig.noteOn(69);
    // Runs the handler's block by itself; the engine is then rendered with explicit ticks instead
    // of the rig's own count.
    rig.handler.processBlock(blockFrames);

    // Tick 0 right after the reset with 0 computes nothing.
    rig.engine.renderBlock(0);
    EXPECT_EQ(peakOf(left, blockFrames), 0.0);
    EXPECT_EQ(peakOf(right, blockFrames), 0.0);

    // A new tick value makes the modules compute, and this very block must already carry sound.
    rig.engine.renderBlock(1);
    EXPECT_EQ(rig.engine.getOutputLeft(), left);
    EXPECT_EQ(rig.engine.getOutputRight(), right);
    EXPECT_GT(peakOf(left, blockFrames), 0.0);
    EXPECT_GT(peakOf(right, blockFrames), 0.0);
}

// A held chord of two saws a tritone apart through a resonant lowpass: every
// structural switch audibly changes it.
std::array<float, parameterCount> structuralBase() {
    std::array<float, parameterCount> p = plainProgram();
    // option turns the number of a choice into the parameter's 0 to 1 setting, which is what the
    // array holds.
    p[Param::Osc1Waveform] = option(Param::Osc1Waveform, waveformSawMiddle);
    p[Param::Osc2Waveform] = option(Param::Osc2Waveform, waveformSawMiddle);
    p[Param::Osc2Pitch] = 0.5f + 6.0f / 97.0f;  // +6 semitones
    p[Param::MixerOsc1Level] = 0.5f;
    p[Param::MixerOsc2Level] = 0.5f;
    p[Param::FilterType] = option(Param::FilterType, 1);  // lowpass 12 dB
    p[Param::FilterCutoff] = (76.0f - 24.0f) / 128.0f;
    p[Param::FilterResonance] = 0.5f;
    p[Param::Env1SustainLevel] = 1.0f;
    p[Param::OutputVolume] = 0.85f;
    return p;
}

// Note 57 is 220 Hz, and its first four harmonics come first. OSC2 is 6 semitones higher, 220 *
// 2^(6/12) = 311.13 Hz, followed by its second and third harmonics.
const std::vector<double> structuralPartials{220.0, 440.0, 660.0, 880.0, 311.13, 622.25, 933.38};

struct Switch {
    const char* name;
    int parameter;
    float other;  // the setting switched to and back from
};

TEST(SynthEngine, FanOutSettersChangeTheSoundAndSwitchingBackMatchesAFreshEngine) {
    const Switch switches[] = {
        {"OSC1 waveform", Param::Osc1Waveform, option(Param::Osc1Waveform, waveformPulseLow)},
        {"OSC1 sync", Param::Osc1Sync, 1.0f},
        {"OSC2 waveform", Param::Osc2Waveform, option(Param::Osc2Waveform, waveformSinHigh)},
        {"filter off", Param::FilterOn, 0.0f},
        {"filter type", Param::FilterType, option(Param::FilterType, 5)},  // highpass 12 dB
    };
    const std::array<float, parameterCount> base = structuralBase();
    // A quarter of a second is at least 11025 samples, so a window of 8192 leaves out some 60 ms
    // after each switch, in which glides and filter ringing die down.
    const int settle = blocksFor(0.25);
    const std::size_t window = 8192;

    EngineRig fresh(base);
    fresh.noteOn(57);
    std::vector<float> freshOut;
    fresh.render(settle, &freshOut);
    const SoundPrint expected = printOf(tail(freshOut, window), structuralPartials);
    const std::vector<int> expectedGraph = linkedGraph(fresh);
    // The tolerances below scale with this level; a nearly silent reference would let almost any
    // sound pass.
    ASSERT_GT(expected.level, 0.04);

    for (const Switch& s : switches) {
        SCOPED_TRACE(s.name);
        EngineRig rig(base);
        rig.noteOn(57);
        rig.render(settle);

        // The second round starts from a graph that has already been switched and restored, so
        // links left over from the first round get a chance to show.
        for (int round = 0; round < 2; ++round) {
            std::vector<float> switched, back;
            rig.set(s.parameter, s.other);
            expectCrossLinks(rig);
            rig.render(settle, &switched);
            // At least one part of the print must move by a fifth of the reference level,
            // otherwise switching back would prove nothing.
            EXPECT_GT(printDistance(printOf(tail(switched, window), structuralPartials), expected),
                      0.2 * expected.level);

            rig.set(s.parameter, base[s.parameter]);
            expectCrossLinks(rig);
            rig.render(settle, &back);
            // This engine has run longer than the fresh one, so its oscillators stand at other
            // phases and the samples cannot match. Level and partial amplitudes do not depend on
            // the phase in that way.
            const SoundPrint after = printOf(tail(back, window), structuralPartials);
            EXPECT_NEAR(after.level, expected.level, 0.02 * expected.level);
            // The fixed 0.01 serves partials near zero, where a relative tolerance would shrink to
            // nothing: an expected 0.1 may be off by 0.012.
            for (std::size_t i = 0; i < after.partials.size(); ++i)
                EXPECT_NEAR(after.partials[i], expected.partials[i],
                            0.01 + 0.02 * expected.partials[i])
                    << i;
        }
        // Equal sounds could still hide a difference in the links, and equal links could hide
        // modules left in the rings out of the output's reach. The list covers the first case, the
        // ring counts the second.
        EXPECT_EQ(linkedGraph(rig), expectedGraph);
        EXPECT_EQ(rig.handler.moduleRingCount(), fresh.handler.moduleRingCount());
        EXPECT_EQ(rig.handler.holderRingCount(), fresh.handler.holderRingCount());
    }
}

TEST(SynthEngine, ResetSilencesEverythingAtOnceAndHeldNotesStartAgain) {
    // Each setting leaves something for the reset to clear: a ringing filter, a long release, and
    // a delay with strong feedback.
    std::array<float, parameterCount> p = plainProgram();
    p[Param::FilterType] = option(Param::FilterType, 3);  // lowpass 24 dB
    p[Param::FilterCutoff] = 0.6f;
    p[Param::FilterResonance] = 0.9f;
    p[Param::Env1AttackTime] = 0.35f;  // about 50 ms
    p[Param::Env1SustainLevel] = 1.0f;
    p[Param::Env1ReleaseTime] = 1.0f;  // 40 s: a released note rings on
    p[Param::EffectMix] = 0.5f;
    p[Param::EffectDelayTime] = 0.83f;  // about 0.31 s
    p[Param::EffectFeedback] = 0.95f;   // 0.9
    p[Param::OutputVolume] = 0.85f;
    EngineRig rig(p);

    rig.noteOn(69);  // held
    rig.noteOn(76);  // released before the reset
    rig.render(blocksFor(0.5));
    rig.noteOff(76);
    std::vector<float> before;
    rig.render(blocksFor(0.1), &before);
    const double heldPeak = peakOf(before.data(), int(before.size()));
    ASSERT_GT(heldPeak, 0.1);
    // 659.26 Hz is note 76. If it had already faded, its absence after the reset would say nothing
    // about the reset.
    ASSERT_GT(printOf(tail(before, 4096), {659.26}).partials[0], 0.02)
        << "the released note still rings";
    const DelayLine& line = rig.engine.getDelayEffect()->leftDelayLine();
    ASSERT_GT(peakOf(line.memoryData(), line.memorySize()), 0.01) << "the echo memory is full";

    rig.reset();
    SynthEngine& e = rig.engine;
    // Read before any further block is rendered, so the reset itself must have cleared the
    // buffers.
    EXPECT_EQ(peakOf(e.getOutputLeft(), blockFrames), 0.0);
    EXPECT_EQ(peakOf(e.getOutputRight(), blockFrames), 0.0);
    const DelayEffect& delay = *e.getDelayEffect();
    // Checks the memory directly as well as by ear: old samples left in the line could come out
    // much later than the short render below reaches.
    for (const DelayLine* line : {&delay.leftDelayLine(), &delay.rightDelayLine()})
        EXPECT_EQ(peakOf(line->memoryData(), line->memorySize()), 0.0);
    for (const CutFilter* cut : {&delay.leftCutFilter(), &delay.rightCutFilter()}) {
        EXPECT_EQ(cut->stateLowpass(), 0.0f);
        EXPECT_EQ(cut->stateHighpass(), 0.0f);
    }
    // The envelopes are checked by their first output value and the filter over its whole block,
    // for every voice, sounding or not.
    for (int v = 0; v < e.getFilter()->getOutput()->voiceCount(); ++v) {
        EXPECT_EQ(*e.getEnv1()->getOutput()->moduleAt(v, 0)->outputData(), 0.0f) << v;
        EXPECT_EQ(*e.getEnv2()->getOutput()->moduleAt(v, 0)->outputData(), 0.0f) << v;
        EXPECT_EQ(peakOf(e.getFilter()->getOutput()->moduleAt(v, 0)->outputData(), blockFrames),
                  0.0)
            << v;
    }

    // The held note restarts from the beginning of its attack.
    std::vector<float> after;
    // One block is a small part of the 50 ms attack, so a restarted envelope is still near zero,
    // while one that went on from its old value would be close to heldPeak.
    rig.render(1, &after);
    EXPECT_LT(peakOf(after.data(), blockFrames), 0.1 * heldPeak);

    // Nothing of the released note, nor of its echoes, comes back; the held
    // note sounds.
    rig.render(blocksFor(0.25), &after);
    // The tail holds about 0.19 s. The held 440 Hz proves that the engine plays again, so the
    // missing 659.26 Hz is not plain silence.
    const SoundPrint print = printOf(tail(after, 8192), {440.0, 659.26});
    EXPECT_GT(print.partials[0], 0.02);
    EXPECT_LT(print.partials[1], 1e-4);
}

TEST(SynthEngine, TempoReachesBothLfosAndTheDelay) {
    std::array<float, parameterCount> p = plainProgram();
    p[Param::Lfo1Mode] = option(Param::Lfo1Mode, LfoSection::tempoSyncBit);
    // The mode is a set of bits; tempo sync is tested alone on one LFO and together with mono on
    // the other.
    p[Param::Lfo2Mode] = option(Param::Lfo2Mode, LfoSection::tempoSyncBit | LfoSection::monoBit);
    p[Param::DelayTempoSync] = 1.0f;
    p[Param::EffectDelayTime] = 0.5f;
    EngineRig rig(p);
    SynthEngine& e = rig.engine;

    e.setTempo(96.0f);
    EXPECT_EQ(e.getTempo(), 96.0f);
    EXPECT_EQ(e.getLfo1()->getTempo(), 96.0f);
    EXPECT_EQ(e.getLfo2()->getTempo(), 96.0f);
    EXPECT_GE(e.getLfo1()->getSyncIndex(), 0);
    EXPECT_GE(e.getLfo2()->getSyncIndex(), 0);
    EXPECT_EQ(e.getDelayEffect()->syncIndex(), 11);  // 3/16
    // A beat at 96 BPM lasts 60 / 96 = 0.625 s and 3/16 of a whole note is 0.75 beats, so the
    // delay is 0.46875 s = 45 / 96.
    EXPECT_NEAR(e.getDelayEffect()->delaySeconds(), 45.0 / 96.0, tolerance::kFloatRounding);

    // A negative tempo stands for no tempo. Each sync index must then go to -1 and the delay must
    // use its free time, although the sync switches are still on.
    e.setTempo(-1.0f);
    EXPECT_EQ(e.getTempo(), -1.0f);
    EXPECT_EQ(e.getLfo1()->getSyncIndex(), -1);
    EXPECT_EQ(e.getLfo2()->getSyncIndex(), -1);
    EXPECT_EQ(e.getDelayEffect()->syncIndex(), -1);
    EXPECT_NEAR(e.getDelayEffect()->delaySeconds(), 0.0316, 0.001);  // the free time at 0.5
}

TEST(SynthEngine, SilentVoicesAndSilentOutputsComputeNothing) {
    std::array<float, parameterCount> p = plainProgram();
    p[Param::VoiceCount] = 1.0f;  // 64 voices
    p[Param::Env1ReleaseTime] = 0.0f;
    EngineRig rig(p);
    SynthEngine& e = rig.engine;
    ModuleHolder* osc1 = e.getOsc1()->getOutput();
    ModuleHolder* mix = e.getMixer()->getOutput();
    ModuleHolder* filter = e.getFilter()->getOutput();
    // The loops below index voices up to kMaxVoiceCount, so the holders must really have that
    // many.
    ASSERT_EQ(filter->voiceCount(), kMaxVoiceCount);

    rig.render(2);
    // The baseline: what runs with no note at all. The counts further down are judged against it
    // rather than against fixed numbers.
    const int idle = modulesRunInLastBlock(rig);

    rig.noteOn(60);
    rig.render(4);
    const int oneVoice = modulesRunInLastBlock(rig);
    int sounding = 0;
    // Which voice gets the note is left open. Oscillator, mixer and filter must agree on it, and
    // exactly one voice may have run.
    for (int v = 0; v < kMaxVoiceCount; ++v) {
        const bool ran = ranInLastBlock(rig, filter, v);
        EXPECT_EQ(ranInLastBlock(rig, mix, v), ran);
        EXPECT_EQ(ranInLastBlock(rig, osc1, v), ran);
        sounding += ran ? 1 : 0;
    }
    EXPECT_EQ(sounding, 1);

    rig.noteOn(64);
    rig.render(4);
    const int twoVoices = modulesRunInLastBlock(rig);
    // The second voice adds its own audio path only; the first also woke the
    // values its voices share.
    EXPECT_GT(oneVoice, idle);
    EXPECT_GT(twoVoices, oneVoice);
    // With made-up counts of 10 idle, 40 for one voice and 60 for two, the second voice adds 20,
    // no more than the 30 of the first.
    EXPECT_LE(twoVoices - oneVoice, oneVoice - idle);

    // Released and faded: no voice's audio path runs.
    rig.noteOff(60);
    rig.noteOff(64);
    rig.render(blocksFor(0.1));
    // Equality with the baseline also covers the shared values: they must go back to sleep, not
    // just the voices.
    EXPECT_EQ(modulesRunInLastBlock(rig), idle);
    for (int v = 0; v < kMaxVoiceCount; ++v) EXPECT_FALSE(ranInLastBlock(rig, filter, v)) << v;

    // Both output gains off: after the block that ramps them down, nothing
    // behind the output mixers runs, not even the voices' envelopes.
    rig.noteOn(60);
    rig.render(4);
    e.setOutputVolume(0.0f);
    // The first block may still ramp the gain down, so the second is the one to measure.
    rig.render(2);
    EXPECT_LE(modulesRunInLastBlock(rig), 2);
    EXPECT_FALSE(e.getAmp()->getOutput()->moduleAt(0, 0)->stamp() == rig.currentTick());
    EXPECT_FALSE(ranInLastBlock(rig, e.getEnv1()->getOutput(), 0));
    EXPECT_EQ(peakOf(e.getOutputLeft(), blockFrames), 0.0);
    EXPECT_EQ(peakOf(e.getOutputRight(), blockFrames), 0.0);
}

TEST(SynthEngine, StructuralChangesAndVoiceCountChangesNeverTouchTheHeap) {
    // Building the rig and starting the notes allocate freely; counting starts after that.
    EngineRig rig(structuralBase());
    SynthEngine& e = rig.engine;
    rig.noteOn(57);
    rig.noteOn(64);

    heap_counter::start();
    // The renders in the counted span take no output vectors, since a growing vector would be
    // counted as well.
    rig.render(2);
    for (int w = 0; w < waveformCount; ++w) {
        e.setOsc1Waveform(w);
        // Runs backwards against OSC1, so the two oscillators pass through different pairs of
        // waveforms.
        e.setOsc2Waveform(waveformCount - 1 - w);
        e.setOsc1Sync(w & 1);
        rig.render(1);
    }
    for (int t = 0; t < FilterSection::typeCount; ++t) {
        e.setFilterType(t);
        e.setFilterOn(t & 1);
        rig.render(1);
    }
    for (int r = 0; r < ModMatrix::routeCount; ++r) {
        // The list ends with 130, so when the destination is set below, the route has a source
        // other than 0.
        for (int source : {1, 64, 127, 128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 0, 130}) {
            e.setAssignableModSource(r, source);
            // The remainder maps 137 to 0 and leaves the smaller numbers alone; the destination
            // below wraps in the same way to 0 to 25.
            e.setAssignableModSensAssign(r, source % 137);
            e.setAssignableModDestination(r, (source + r) % 26);
        }
        e.setAssignableModDestination(r, modDestinationFilterFrequency);
        rig.render(1);
    }
    // Goes up and down, with the full jump between 1 and 64 included, and starts a note after each
    // change so that the new voices are put to use.
    for (int voices : {1, 64, 7, 8, 64, 2, 64}) {
        rig.setVoiceCount(voices);
        rig.noteOn(57);
        rig.render(1);
    }
    rig.handler.setUnison(true);
    rig.render(1);
    rig.handler.setUnison(false);
    rig.render(1);
    // Stops before the checks, so that whatever gtest allocates for them is not counted.
    heap_counter::stop();

    EXPECT_EQ(heap_counter::allocations.load(), 0);
    EXPECT_EQ(heap_counter::frees.load(), 0);
}

TEST(SynthEngine, VoiceCountChangesEndWithTheGraphOfAnEngineBuiltWithThatCount) {
    std::array<float, parameterCount> p = structuralBase();
    // Routes that read the envelopes and LFOs, whose counts follow the voices.
    p[Param::modSource(0)] = option(Param::modSource(0), modSourceEnv1);
    p[Param::modDestination(0)] = option(Param::modDestination(0), modDestinationFilterFrequency);
    p[Param::modSource(1)] = option(Param::modSource(1), modSourceLfo2);
    p[Param::modSensAssign(1)] = option(Param::modSensAssign(1), modSourceEnv2);
    p[Param::modDestination(1)] = option(Param::modDestination(1), modDestinationOsc2Pitch);
    p[Param::modSource(2)] = option(Param::modSource(2), modSourceVelocity);
    p[Param::modSensAssign(2)] = option(Param::modSensAssign(2), modSourceLfo1);
    p[Param::modDestination(2)] = option(Param::modDestination(2), modDestinationAmplifier);

    for (int voices : {1, 5, 64}) {
        SCOPED_TRACE(voices);
        std::array<float, parameterCount> target = p;
        // The choices start at 0, so option 0 is one voice and option 63 is 64.
        target[Param::VoiceCount] = option(Param::VoiceCount, voices - 1);
        EngineRig fresh(target);

        EngineRig rig(p);
        rig.noteOn(60);
        rig.render(2);
        // The starting count has to differ from the target; otherwise the final comparison could
        // hold without any change having worked.
        ASSERT_NE(linkedGraph(rig), linkedGraph(fresh)) << "the counts show in the graph";
        // For 5 voices the count goes 64, 3, 16, 2, 5: growing and shrinking several times before
        // it ends at the target. A note and two blocks at each step make the engine run with that
        // count.
        for (int step : {64, 3, 16, 2, voices}) {
            rig.setVoiceCount(step);
            rig.noteOn(60);
            rig.render(2);
        }
        EXPECT_EQ(linkedGraph(rig), linkedGraph(fresh));
    }
}

// Renders and checks every sample: finite and within the output mixers' limit.
::testing::AssertionResult rendersFiniteAndBounded(EngineRig& rig, int blocks) {
    // Stops at the first bad sample and names the block. The engine is not reset here, so a later
    // call goes on from the state this one leaves.
    for (int b = 0; b < blocks; ++b) {
        rig.renderBlock();
        // Finiteness needs its own test: a NaN compares false with everything, so the limit alone
        // would let it through.
        for (const float* out : {rig.engine.getOutputLeft(), rig.engine.getOutputRight()})
            for (int i = 0; i < blockFrames; ++i)
                if (!std::isfinite(out[i]) || std::fabs(out[i]) > outputLimit)
                    return ::testing::AssertionFailure()
                           << "sample " << out[i] << " in block " << b;
    }
    return ::testing::AssertionSuccess();
}

// Five notes at full velocity, from low to the highest MIDI note, so that extreme pitches sound
// together with ordinary ones.
void playChord(EngineRig& rig) {
    for (int note : {36, 60, 67, 96, 127}) rig.noteOn(note, 127);
}

// A loud, busy setting: two saws with FM and sync, a resonant filter under
// envelope and LFO modulation, the delay with feedback.
std::array<float, parameterCount> heavyProgram() {
    // Starts from initProgram rather than plainProgram, so the voice detune keeps its value from
    // there.
    std::array<float, parameterCount> p = initProgram;
    p[Param::Osc1Waveform] = option(Param::Osc1Waveform, waveformSawHigh);
    p[Param::Osc2Waveform] = option(Param::Osc2Waveform, waveformPulseHigh);
    p[Param::Osc2FmDepth] = 0.3f;
    p[Param::MixerOsc1Level] = 1.0f;
    p[Param::MixerOsc2Level] = 1.0f;
    p[Param::MixerRingModLevel] = 0.5f;
    p[Param::MixerNoiseLevel] = 0.3f;
    p[Param::FilterType] = option(Param::FilterType, 3);
    p[Param::FilterResonance] = 0.8f;
    p[Param::FilterModAConnection] = option(Param::FilterModAConnection, 4);
    p[Param::FilterModADepth] = 0.9f;
    p[Param::Env1SustainLevel] = 1.0f;
    p[Param::EffectMix] = 0.5f;
    p[Param::EffectFeedback] = 0.9f;
    p[Param::OutputVolume] = 1.0f;
    return p;
}

TEST(SynthEngine, EverySetterOverItsRangeStaysFiniteAndBounded) {
    const std::array<float, parameterCount> base = heavyProgram();
    EngineRig rig(base);
    playChord(rig);
    // Checks the base setting by itself first, so that a later failure points to the parameter
    // being moved.
    ASSERT_TRUE(rendersFiniteAndBounded(rig, 8));
    for (int index = 0; index <= Param::MidiChannel; ++index) {
        SCOPED_TRACE(index);
        // Jumps from one end to the other and then to the middle, so each parameter also takes its
        // largest step while notes sound.
        for (float v : {0.0f, 1.0f, 0.5f}) {
            rig.set(index, v);
            playChord(rig);
            ASSERT_TRUE(rendersFiniteAndBounded(rig, 6)) << "value " << v;
        }
        // Puts the base value back, so that one parameter at a time is off its base. Filter, delay
        // and voice states carry over to the next.
        rig.set(index, base[index]);
    }
}

TEST(SynthEngine, RiskyCornersStayFiniteAndBounded) {
    struct Corner {
        const char* name;
        std::vector<std::pair<int, float>> values;
    };
    std::vector<Corner> corners;
    for (float feedback : {0.0f, 1.0f}) {
        for (float cutoff : {0.0f, 1.0f}) {
            for (int type : {0, 3, 7, 10, 14}) {
                // Two feedbacks, two cutoffs and five filter types give 20 corners, each with
                // resonance, saturation and overdrive at the top.
                Corner c{"resonance, feedback, overdrive, cutoff", {}};
                c.values = {{Param::FilterType, option(Param::FilterType, type)},
                            {Param::FilterResonance, 1.0f},
                            {Param::FilterSaturationLevel, 1.0f},
                            {Param::FilterCutoff, cutoff},
                            {Param::EffectFeedback, feedback},
                            {Param::EffectOverdrive, 1.0f},
                            {Param::EffectMix, 1.0f},
                            {Param::EffectFeedbackConnection, feedback},
                            {Param::EffectDelayTime, 0.0f},
                            {Param::OutputVolume, 1.0f}};
                corners.push_back(c);
            }
        }
    }
    for (int destination = 1; destination <= ModMatrix::destinationCount; ++destination) {
        Corner c{"eight routes on one destination", {}};
        for (int r = 0; r < ModMatrix::routeCount; ++r) {
            // Even routes take the constant and odd routes LFO1, so steady and moving modulation
            // add up on the same destination.
            c.values.push_back(
                {Param::modSource(r),
                 option(Param::modSource(r), modSourceConstant - (r % 2) * 7)});  // constant, LFO1
            // Routes 2 and 5 get depth 0 and the others 1, so the eight do not all push with the
            // same setting.
            c.values.push_back({Param::modDepth(r), r % 3 == 2 ? 0.0f : 1.0f});
            c.values.push_back(
                {Param::modDestination(r), option(Param::modDestination(r), destination)});
        }
        corners.push_back(c);
    }

    for (const Corner& corner : corners) {
        SCOPED_TRACE(corner.name);
        // Each corner gets its own engine, so a state that has run away in one cannot make the
        // next one fail.
        EngineRig rig(heavyProgram());
        for (auto [index, value] : corner.values) rig.set(index, value);
        playChord(rig);
        ASSERT_TRUE(rendersFiniteAndBounded(rig, blocksFor(0.3)));
    }
}

TEST(SynthEngine, SeededRandomSettingsStayFiniteAndBounded) {
    // The fixed seed makes a failing trial repeatable with the same standard library; the
    // distribution's exact output is left to the library.
    std::mt19937 random(20240611u);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // One engine serves all the trials, so each random setting is also a sudden change made on top
    // of the sounds and echoes of the one before.
    EngineRig rig(heavyProgram());
    for (int trial = 0; trial < 300; ++trial) {
        SCOPED_TRACE(trial);
        for (int index = 0; index <= Param::MidiChannel; ++index) {
            // The distribution covers 0 up to but not including 1, so the upper end has to be put
            // in on purpose. Each end gets about a tenth of the draws.
            float v = unit(random);
            // Ends are the risky values: a fifth of them sit at 0 or 1.
            if (unit(random) < 0.2f) v = unit(random) < 0.5f ? 0.0f : 1.0f;
            if (index == Param::VoiceCount) v *= 0.25f;  // up to 16 voices keeps the test fast
            if (index == Param::MidiChannel) v = 0.0f;
            rig.set(index, v);
        }
        playChord(rig);
        ASSERT_TRUE(rendersFiniteAndBounded(rig, 4));
    }
}

}  // namespace
