/*
 * Builds both oscillator sections on constant sources and checks which holders they select, how
 * these are linked, and what the linked modules produce. Link tests compare holder pointers, while
 * the others pull modules at ever-rising ticks and compare control values, measured frequencies or
 * sample bounds. The sections depend on each other: oscillator 2 takes oscillator 1's current
 * output as its FM input, and oscillator 1 takes oscillator 2's pitch as its sync master. A change
 * of oscillator 1's waveform or sync therefore has to be followed by updateFmSource() on
 * oscillator 2 before its FM input is right.
 */
#include "engine/framework/AudioModule.h"
#include "engine/framework/SynthContext.h"
#include "engine/modulation/InputAdderHolder.h"
#include "engine/oscillators/Osc1Section.h"
#include "engine/oscillators/Osc2Section.h"
#include "engine/oscillators/WaveformIndex.h"
#include "plugin/parameters/ValueNameLists.h"
#include "tests/support/StandInModules.h"
#include "tests/support/Tolerances.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace {

// Pitch holders give cycles per sample, so expected values are a frequency divided by this rate.
// The rig does not set a rate on the context, so this number has to equal the context's own.
constexpr float kSampleRate = 44100.0f;

// The sections with stand-in sources: key 69, no pitch modulation,
// velocity 0.5, four modulation sources with distinct values, and real
// (empty) matrix destinations.
struct Rig {
    // Comes first because every holder takes its address; it is also destroyed last.
    SynthContext context;
    ConstantHolder key{&context, 69.0f};
    ConstantHolder pitchModulation{&context, 0.0f};
    ConstantHolder velocity{&context, 0.5f};
    ConstantHolder env1{&context, 0.25f};
    ConstantHolder env2{&context, 0.5f};
    ConstantHolder lfo1{&context, -0.5f};
    ConstantHolder lfo2{&context, 1.0f};
    InputAdderHolder osc1PulseWidthRoute{&context};
    InputAdderHolder osc1PitchRoute{&context};
    InputAdderHolder osc2FmRoute{&context};
    InputAdderHolder osc2PulseWidthRoute{&context};
    InputAdderHolder osc2PitchRoute{&context};
    std::unique_ptr<Osc1Section> osc1;
    std::unique_ptr<Osc2Section> osc2;
    // Shared by render() and controlValue(), and raised before each update, so no pull repeats a
    // tick that a module has already seen.
    std::uint32_t tick = 0;

    Rig() {
        osc1 =
            std::make_unique<Osc1Section>(&context, &key, &pitchModulation, &velocity, &env1, &env2,
                                          &lfo1, &lfo2, &osc1PulseWidthRoute, &osc1PitchRoute);
        osc2 = std::make_unique<Osc2Section>(&context, &key, &pitchModulation, &velocity, &env1,
                                             &env2, &lfo1, &lfo2, &osc2FmRoute,
                                             &osc2PulseWidthRoute, &osc2PitchRoute);
        // Each section needs the other, so both are built first and linked afterwards.
        osc1->connectSyncSource(osc2.get());
        osc2->connectOsc1(osc1.get());
        // Full key follow with no pitch offset or detune makes both sections play the key itself,
        // so key 69 sounds at 440 Hz.
        for (OscillatorSectionBase* section : {static_cast<OscillatorSectionBase*>(osc1.get()),
                                               static_cast<OscillatorSectionBase*>(osc2.get())}) {
            section->setPitch(0.0f);
            section->setDetune(0.0f);
            section->setKeyFollow(1.0f);
            section->setPulseWidth(0.5f);
        }
    }
    ~Rig() {
        osc2.reset();  // the engine's order: the later section goes first
        osc1.reset();
    }

    // The engine's fan-out after an oscillator 1 change.
    void setOsc1Waveform(int index) {
        // The change swaps the output holder, and oscillator 2 would keep reading the old one
        // without the second call.
        osc1->setWaveform(index);
        osc2->updateFmSource();
    }

    // Renders the holder's module for a voice over `blocks` blocks.
    std::vector<float> render(ModuleHolder* holder, int blocks, int voice = 0) {
        // The cast is unchecked, so only holders of audio modules may be passed here; control
        // holders go through controlValue().
        auto* module = static_cast<AudioModule*>(holder->moduleAt(voice, 0));
        std::vector<float> out;
        for (int b = 0; b < blocks; ++b) {
            // A fresh tick for each block makes the module compute the next stretch of the wave.
            module->update(++tick);
            out.insert(out.end(), module->samples(), module->samples() + module->blockSize());
        }
        return out;
    }

    // The counterpart of render() for pitch, pulse width and FM depth. Each call counts as a new
    // block, so smoothed values may move on between calls.
    float controlValue(ModuleHolder* holder, int voice = 0) {
        auto* module = static_cast<ScalarModule*>(holder->moduleAt(voice, 0));
        module->update(++tick);
        return module->value();
    }
};

std::type_index moduleType(ModuleHolder* holder) {
    // typeid on the dereferenced pointer gives the module's actual class; on the pointer itself it
    // would give Module* for every entry.
    Module* module = holder->moduleAt(0, 0);
    return std::type_index(typeid(*module));
}

// Frequency from upward zero crossings, interpolated between samples; the
// first 256 samples (random start phases) are left out.
double measureFrequency(const std::vector<float>& out) {
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (std::size_t n = 257; n < out.size(); ++n) {
        // Strict on one side only, so a sample of exactly zero is counted once.
        if (out[n - 1] < 0.0f && out[n] >= 0.0f) {
            // The crossing lies on the line between the two samples: -0.2 followed by 0.6 puts it
            // 0.2 / 0.8 = 0.25 of a sample after the first.
            const double t =
                static_cast<double>(n - 1) + out[n - 1] / static_cast<double>(out[n - 1] - out[n]);
            if (first < 0.0) first = t;
            last = t;
            ++crossings;
        }
    }
    // The crossings enclose one period fewer than their count: five crossings spread over 400.91
    // samples give 4 * 44100 / 400.91, about 440 Hz. With fewer than two there is no period to
    // divide by, and the result is 0.
    return crossings < 2 ? 0.0
                         : (crossings - 1) * static_cast<double>(kSampleRate) / (last - first);
}

}  // namespace

// ---------------------------------------------------------------------------
// Selection tables

TEST(OscillatorSections, SelectionTablesHoldOneHolderPerWaveformInIndexOrder) {
    Rig rig;
    using T = std::type_index;
    // Every entry names its class, the high-quality ones included (a high
    // entry left at its middle-quality class would still pass a base-class
    // check, so the exact type is compared).
    const std::vector<std::pair<int, T>> osc1Expected = {
        {0, typeid(SinOscLow)},           {1, typeid(SinOscMiddle)},
        {2, typeid(SinOscHigh)},          {3, typeid(TriOscLow)},
        {4, typeid(TriOscMiddle)},        {5, typeid(TriOscHigh)},
        {6, typeid(SawOscLow)},           {7, typeid(SawOscMiddle)},
        {8, typeid(SawOscHigh)},          {9, typeid(PulseOscLow)},
        {10, typeid(PulseOscMiddle)},     {11, typeid(PulseOscHigh)},
        {12, typeid(SinOscLowSync)},      {13, typeid(SinOscMiddleSync)},
        {14, typeid(SinOscHighSync)},     {15, typeid(TriOscLowSync)},
        {16, typeid(TriOscMiddleSync)},   {17, typeid(TriOscHighSync)},
        {18, typeid(SawOscLowSync)},      {19, typeid(SawOscMiddleSync)},
        {20, typeid(SawOscHighSync)},     {21, typeid(PulseOscLowSync)},
        {22, typeid(PulseOscMiddleSync)}, {23, typeid(PulseOscHighSync)},
    };
    // Entries run by shape in groups of three qualities, and oscillator 1 repeats the twelve as
    // hard-sync classes from index 12 on.
    for (const auto& [index, type] : osc1Expected)
        EXPECT_EQ(moduleType(rig.osc1->tableEntry(index)), type) << index;

    const std::vector<std::pair<int, T>> osc2Expected = {
        {0, typeid(SinOscLowFm)},   {1, typeid(SinOscMiddleFm)},    {2, typeid(SinOscHighFm)},
        {3, typeid(TriOscLowFm)},   {4, typeid(TriOscMiddleFm)},    {5, typeid(TriOscHighFm)},
        {6, typeid(SawOscLowFm)},   {7, typeid(SawOscMiddleFm)},    {8, typeid(SawOscHighFm)},
        {9, typeid(PulseOscLowFm)}, {10, typeid(PulseOscMiddleFm)}, {11, typeid(PulseOscHighFm)},
    };
    for (const auto& [index, type] : osc2Expected)
        EXPECT_EQ(moduleType(rig.osc2->tableEntry(index)), type) << index;

    // A holder used twice, within a table or across both, would make the set smaller than 24 + 12.
    std::set<ModuleHolder*> distinct;
    for (int i = 0; i < Osc1Section::tableSize; ++i) distinct.insert(rig.osc1->tableEntry(i));
    for (int i = 0; i < waveformCount; ++i) distinct.insert(rig.osc2->tableEntry(i));
    EXPECT_EQ(distinct.size(), 36u);
    // A new section starts on entry 0 without any setWaveform() call.
    EXPECT_EQ(rig.osc1->getOutput(), rig.osc1->tableEntry(waveformSinLow));
    EXPECT_EQ(rig.osc2->getOutput(), rig.osc2->tableEntry(waveformSinLow));
}

// The engine's waveform numbers are the options the plug-in's names show.
TEST(OscillatorSections, WaveformIndexTexts) {
    EXPECT_STREQ(kWaveformNames.longName(waveformSinLow), "Sine (Low Quality)");
    EXPECT_STREQ(kWaveformNames.longName(waveformTriHigh), "Triangle (High Quality)");
    EXPECT_STREQ(kWaveformNames.longName(waveformSawMiddle), "Sawtooth (Middle Quality)");
    EXPECT_STREQ(kWaveformNames.longName(waveformPulseHigh), "Pulse (High Quality)");
    EXPECT_STREQ(kWaveformNames.shortName(waveformPulseLow), "PulseL");
    EXPECT_STREQ(kWaveformNames.shortName(waveformSinHigh), "SinH");
    EXPECT_EQ(kWaveformNames.count, waveformCount);
    // Each shape has three qualities, so the sawtooth group starts at 6 and its high quality is 6
    // + 2 = 8. The other way round, 10 is the fourth group, pulse, with remainder 1, middle
    // quality.
    EXPECT_EQ(waveformIndexOf(shapeSaw, qualityHigh), 8);
    EXPECT_EQ(waveformShapeOf(10), shapePulse);
    EXPECT_EQ(waveformQualityOf(10), qualityMiddle);
}

TEST(OscillatorSections, SyncSelectsTheHardSyncHalfAndKeepsTheIndex) {
    Rig rig;
    Osc1Section& osc1 = *rig.osc1;
    osc1.setWaveform(waveformSawMiddle);
    EXPECT_EQ(osc1.getOutput(), osc1.tableEntry(7));
    // Sync adds 12 to the table position, so entry 7 becomes 19.
    osc1.setSync(1);
    EXPECT_EQ(osc1.getOutput(), osc1.tableEntry(19));
    osc1.setSync(1);  // no change, no re-selection
    EXPECT_EQ(osc1.getOutput(), osc1.tableEntry(19));
    // A waveform chosen while sync is on must land in the sync half too, at 9 + 12 = 21.
    osc1.setWaveform(waveformPulseLow);
    EXPECT_EQ(osc1.getOutput(), osc1.tableEntry(21));
    osc1.setSync(0);
    EXPECT_EQ(osc1.getOutput(), osc1.tableEntry(9));
    // The stored waveform never includes the 12, which is what lets sync be switched off without
    // choosing the waveform again.
    EXPECT_EQ(osc1.getWaveform(), waveformPulseLow);
    EXPECT_FALSE(osc1.getSync());
}

TEST(OscillatorSections, FmInputFollowsOscillatorOnesCurrentHolder) {
    Rig rig;
    Osc1Section& osc1 = *rig.osc1;
    Osc2Section& osc2 = *rig.osc2;
    ModuleHolder* firstOsc1 = osc1.getOutput();
    // Linking the sections connects the whole FM table, not just the selected entry.
    for (int i = 0; i < waveformCount; ++i)
        EXPECT_EQ(osc2.tableEntry(i)->inputHolder(0), firstOsc1) << i;

    rig.setOsc1Waveform(waveformSawLow);
    EXPECT_EQ(osc2.getOutput()->inputHolder(0), osc1.getOutput());
    // The modules follow too: voice 0 of the FM oscillator reads voice 0 of
    // oscillator 1's new waveform.
    auto* fm = static_cast<SinOscLowFm*>(osc2.getOutput()->moduleAt(0, 0));
    EXPECT_EQ(fm->input0(), osc1.getOutput()->moduleAt(0, 0));
    // A non-current FM holder keeps the older link until it is selected.
    EXPECT_EQ(osc2.tableEntry(waveformTriMiddle)->inputHolder(0), firstOsc1);
    // Selecting a waveform refreshes its link, so entries left stale by an oscillator 1 change are
    // put right before they are heard.
    osc2.setWaveform(waveformTriMiddle);
    EXPECT_EQ(osc2.getOutput()->inputHolder(0), osc1.getOutput());

    // Sync swaps oscillator 1's output holder just as a waveform change does, so it needs the same
    // follow-up call. The new source is entry 12 + 6 = 18.
    rig.osc1->setSync(1);
    rig.osc2->updateFmSource();
    EXPECT_EQ(osc2.getOutput()->inputHolder(0), osc1.tableEntry(12 + waveformSawLow));
}

TEST(OscillatorSections, SyncHoldersReadOscillatorTwosPitchAsMaster) {
    Rig rig;
    for (int i = Osc1Section::tableSize / 2; i < Osc1Section::tableSize; ++i) {
        ModuleHolder* holder = rig.osc1->tableEntry(i);
        // Input 0 is the oscillator's own pitch and input 1 the master's; swapping them would make
        // oscillator 1 the master of its own restarts.
        EXPECT_EQ(holder->inputHolder(0), rig.osc1->getPitchHolder()) << i;
        EXPECT_EQ(holder->inputHolder(1), rig.osc2->getPitchHolder()) << i;
    }
    // Oscillator 1 a fifth below note 69, oscillator 2 an octave above: the
    // synced cosine plays a third of its cycle (from +0.5 down through 0)
    // and jumps back up at every restart, so it crosses zero upwards once
    // per cycle of oscillator 2, at 880 Hz.
    rig.osc1->setPitch(-7.0f);
    // The notes are 62 and 81, about 293.7 Hz and 880 Hz, a ratio of almost exactly one third.
    rig.osc2->setPitch(12.0f);
    rig.osc1->setWaveform(waveformSinLow);
    rig.osc1->setSync(1);
    EXPECT_NEAR(measureFrequency(rig.render(rig.osc1->getOutput(), 200)), 880.0, 0.5);
}

// ---------------------------------------------------------------------------
// Modulation connections

TEST(OscillatorSections, ConnectionCodesRouteTheSlotSourceToEachTarget) {
    Rig rig;
    ModuleHolder* sources[4] = {&rig.env1, &rig.env2, &rig.lfo1, &rig.lfo2};
    for (int slot = 0; slot < 2; ++slot) {
        for (int code = 0; code < 32; ++code) {
            // The two low bits of a code pick the source, and the higher bits are independent
            // target switches: 4 for pitch, 8 for pulse width, 16 for FM depth. Code 13 = 8 + 4 +
            // 1 thus sends ENV2 to pitch and pulse width.
            ModuleHolder* source = sources[code & 3];
            auto expect = [&](int bit) {
                // A target that is switched off is linked to the section's own zero holder, so the
                // input still has a source and contributes nothing.
                return (code & bit) != 0 ? source : rig.osc2->getZeroHolder();
            };
            auto expect1 = [&](int bit) {
                return (code & bit) != 0 ? source : rig.osc1->getZeroHolder();
            };
            // Oscillator 1 has no FM depth, so only codes without the 16 bit are given to it.
            if (code < 16) {
                // Slot 0 is Mod A and slot 1 is Mod B; the slot is also the input index at each
                // target holder.
                slot == 0 ? rig.osc1->setModAConnection(code) : rig.osc1->setModBConnection(code);
                EXPECT_EQ(rig.osc1->getPitchHolder()->inputHolder(slot), expect1(4))
                    << slot << " " << code;
                EXPECT_EQ(rig.osc1->getPulseWidthHolder()->inputHolder(slot), expect1(8))
                    << slot << " " << code;
            }
            slot == 0 ? rig.osc2->setModAConnection(code) : rig.osc2->setModBConnection(code);
            EXPECT_EQ(rig.osc2->getPitchHolder()->inputHolder(slot), expect(4))
                << slot << " " << code;
            EXPECT_EQ(rig.osc2->getPulseWidthHolder()->inputHolder(slot), expect(8))
                << slot << " " << code;
            EXPECT_EQ(rig.osc2->getFmDepthHolder()->inputHolder(slot), expect(16))
                << slot << " " << code;
        }
    }
    // The last code set on slot 1, kept whole with its source and target bits.
    EXPECT_EQ(rig.osc2->getModBConnection(), 31);
}

TEST(OscillatorSections, CodeThirteenDrivesPitchAndPulseWidthFromEnv2) {
    // ENV2 = 0.5 at Mod A depth 1: +12 semitones and +0.25 width.
    Rig rig;
    // Set before the first pull, because a smoothed depth changed later would approach its target
    // gradually.
    rig.osc1->setModADepth(1.0f);
    rig.osc1->setModAConnection(13);
    rig.osc1->setPulseWidth(0.3f);
    // 69 + 12 = 81, which is 880 Hz or a step of about 0.01995; the width is 0.3 + 0.25 = 0.55.
    EXPECT_FLOAT_EQ(rig.controlValue(rig.osc1->getPitchHolder()), noteToHz(81.0f) / kSampleRate);
    EXPECT_FLOAT_EQ(rig.controlValue(rig.osc1->getPulseWidthHolder()), 0.55f);
    // The depth stays at 1 here. Changing the link takes full effect on the next pull, without
    // smoothing.
    rig.osc1->setModAConnection(0);  // ENV1 selected but routed nowhere
    EXPECT_FLOAT_EQ(rig.controlValue(rig.osc1->getPitchHolder()), 440.0f / kSampleRate);
    EXPECT_FLOAT_EQ(rig.controlValue(rig.osc1->getPulseWidthHolder()), 0.3f);
}

TEST(OscillatorSections, FmDepthFromParameterAndModulation) {
    // Smoothed values start at their targets on their first pass, so each
    // case sets its values before it first renders.
    Rig plain;
    plain.osc2->setFmDepth(0.5f);
    // The parameter is scaled by 8, so 0.5 gives a depth of 4.
    EXPECT_FLOAT_EQ(plain.controlValue(plain.osc2->getFmDepthHolder()), 4.0f);
    Rig modulated;
    modulated.osc2->setFmDepth(0.5f);
    modulated.osc2->setModBDepth(1.0f);
    modulated.osc2->setModBConnection(16);  // ENV1 (0.25) -> FM
    // ENV1 at full depth adds 0.25 * 8 = 2 to the parameter's 4.
    EXPECT_FLOAT_EQ(modulated.controlValue(modulated.osc2->getFmDepthHolder()), 6.0f);
    modulated.osc2->setModBConnection(4);  // ENV1 -> pitch only
    EXPECT_FLOAT_EQ(modulated.controlValue(modulated.osc2->getFmDepthHolder()), 4.0f);
}

TEST(OscillatorSections, MatrixRoutesReachPitch) {
    Rig rig;
    ConstantHolder half(&rig.context, 0.5f);
    // A matrix value of 0.5 also raises the pitch by 12 semitones, to note 81. Only oscillator 2's
    // route is fed, so oscillator 1 has to stay at 440 Hz.
    rig.osc2PitchRoute.setInputSource(&half, 3);
    EXPECT_FLOAT_EQ(rig.controlValue(rig.osc2->getPitchHolder()), noteToHz(81.0f) / kSampleRate);
    EXPECT_FLOAT_EQ(rig.controlValue(rig.osc1->getPitchHolder()), 440.0f / kSampleRate);
    // `half` is declared after the rig and destroyed before it, so the route must let go of it
    // here or it would keep a pointer to a dead holder.
    rig.osc2PitchRoute.setInputSource(nullptr, 3);
}

// ---------------------------------------------------------------------------
// Pitch

TEST(OscillatorSections, NoteSixtyNinePlays440HertzInEveryWaveform) {
    Rig rig;
    std::string report;
    for (int index = 0; index < waveformCount; ++index) {
        // Uses the fan-out helper so that oscillator 2's FM input follows each new oscillator 1
        // waveform.
        rig.setOsc1Waveform(index);
        rig.osc2->setWaveform(index);
        const double f1 = measureFrequency(rig.render(rig.osc1->getOutput(), 200));
        const double f2 = measureFrequency(rig.render(rig.osc2->getOutput(), 200));
        EXPECT_NEAR(f1, 440.0, tolerance::kMeasuredFrequencyHz) << kWaveformNames.longName(index);
        EXPECT_NEAR(f2, 440.0, tolerance::kMeasuredFrequencyHz) << kWaveformNames.longName(index);
        char line[96];
        std::snprintf(line, sizeof line, " %s %.3f/%.3f", kWaveformNames.shortName(index), f1, f2);
        report += line;
    }
    // Prints the measured pairs for the log; the pass or fail decision was already made in the
    // loop.
    std::printf("[ measure  ] note 69 Hz (OSC1/OSC2):%s\n", report.c_str());
}

TEST(OscillatorSections, PerVoiceKeyGivesPerVoiceOscillators) {
    // Voice v plays note 57 + 12 v.
    Rig probe;
    // The voice count is raised before the key holder and the extra section are built on this
    // context.
    probe.context.setVoiceCount(4);
    VoiceValueHolder keys(&probe.context);
    // Voice v outputs 57 + 12 * v, so the four voices play notes 57, 69, 81 and 93, or 220, 440,
    // 880 and 1760 Hz.
    for (int v = 0; v < 4; ++v) keys.voiceModule(v)->setScale(12.0f, 57.0f);
    // A second oscillator 1 beside the rig's own, reading the same shared holders but taking its
    // key from `keys`. Being declared after `keys`, it is destroyed first.
    Osc1Section osc1(&probe.context, &keys, &probe.pitchModulation, &probe.velocity, &probe.env1,
                     &probe.env2, &probe.lfo1, &probe.lfo2, &probe.osc1PulseWidthRoute,
                     &probe.osc1PitchRoute);
    osc1.setPitch(0.0f);
    EXPECT_EQ(osc1.getOutput()->voiceCount(), 4);
    for (int v = 0; v < 4; ++v) {
        const float expected = noteToHz(57.0f + 12.0f * static_cast<float>(v)) / kSampleRate;
        EXPECT_FLOAT_EQ(probe.controlValue(osc1.getPitchHolder(), v), expected) << v;
    }
}

TEST(OscillatorSections, LowestNoteRendersEveryWaveformCleanly) {
    // Far below note 0: the pitch control floors the step at note 0, the
    // only guard of the renders' divisions by the step.
    Rig rig;
    rig.key.setValue(0.0f);
    rig.pitchModulation.setValue(-5.0f);
    rig.osc1->setPitch(-48.0f);
    rig.osc1->setDetune(-1.0f);
    rig.osc2->setPitch(-48.0f);
    // A depth above zero makes the FM input take part in the renders below.
    rig.osc2->setFmDepth(0.3f);
    // Confirms the floor before rendering: note 0 is about 8.18 Hz, a step of about 0.000185,
    // however far below it the sum of the settings lies.
    EXPECT_FLOAT_EQ(rig.controlValue(rig.osc1->getPitchHolder()), noteToHz(0.0f) / kSampleRate);
    // Renders the entries directly, which covers the hard-sync half without switching sync on.
    for (int i = 0; i < Osc1Section::tableSize; ++i) {
        for (float x : rig.render(rig.osc1->tableEntry(i), 4)) {
            // ASSERT ends the test at the first bad sample, so a broken waveform does not report
            // every sample that follows.
            ASSERT_TRUE(std::isfinite(x)) << i;
            ASSERT_LE(std::fabs(x), 1.0f) << i;
        }
    }
    for (int i = 0; i < waveformCount; ++i) {
        rig.osc2->setWaveform(i);
        for (float x : rig.render(rig.osc2->getOutput(), 4)) {
            ASSERT_TRUE(std::isfinite(x)) << i;
            ASSERT_LE(std::fabs(x), 1.0f) << i;
        }
    }
}

TEST(OscillatorSections, DestructionLeavesTheSharedHoldersUnread) {
    auto rig = std::make_unique<Rig>();
    // The rig itself stays alive so that its shared holders can still be inspected. Its destructor
    // later resets two pointers that are already empty, which has no effect.
    rig->osc2.reset();
    rig->osc1.reset();
    // Each section registers as a reader of these holders and has to sign off when destroyed. An
    // entry left behind would point to a holder that no longer exists.
    for (ModuleHolder* shared : std::initializer_list<ModuleHolder*>{
             &rig->key, &rig->pitchModulation, &rig->velocity, &rig->env1, &rig->env2, &rig->lfo1,
             &rig->lfo2, &rig->osc1PulseWidthRoute, &rig->osc1PitchRoute, &rig->osc2FmRoute,
             &rig->osc2PulseWidthRoute, &rig->osc2PitchRoute})
        EXPECT_EQ(shared->downstream().count(), 0);
}
