/*
 * Wires the mixer's holders into a fixed graph when it is built. Each level parameter and its
 * modulation route meet in a level sum, and the four sums and four audio sources feed the mix.
 * Afterwards the setters only change parameter values, and the connect methods only swap which
 * oscillator holder is linked.
 */
#include "engine/voice/MixerSection.h"

MixerSection::MixerSection(SynthContext* context, SectionOutputLink osc1, SectionOutputLink osc2,
                           ModuleHolder* osc1LevelRoute, ModuleHolder* osc2LevelRoute,
                           ModuleHolder* ringModLevelRoute, ModuleHolder* noiseLevelRoute)
    : osc1Section(osc1),
      osc2Section(osc2),
      ringModulator(context),
      noiseColour(context),
      noise(context),
      osc1Level(context),
      osc2Level(context),
      ringModLevel(context),
      noiseLevel(context),
      osc1LevelSum(context),
      osc2LevelSum(context),
      ringModLevelSum(context),
      noiseLevelSum(context),
      mixSum(context) {
    ringModulator.setInputSources2(osc1Section.current(), osc2Section.current());
    noiseColour.setValue(initialNoiseColour);
    noise.setInputSource0(&noiseColour);
    osc1LevelSum.setInputSources2(&osc1Level, osc1LevelRoute);
    osc2LevelSum.setInputSources2(&osc2Level, osc2LevelRoute);
    ringModLevelSum.setInputSources2(&ringModLevel, ringModLevelRoute);
    noiseLevelSum.setInputSources2(&noiseLevel, noiseLevelRoute);
    // The order is fixed: the mix takes the level for source k from input 4 + k, so the noise at
    // input 3 is scaled by noiseLevelSum at input 7.
    mixSum.setInputSources8(osc1Section.current(), osc2Section.current(), &ringModulator, &noise,
                            &osc1LevelSum, &osc2LevelSum, &ringModLevelSum, &noiseLevelSum);
}

// The routes are passed in from outside, so the level sums let go of them here, while all the
// members still exist.
MixerSection::~MixerSection() {
    osc1LevelSum.setInputSource1(nullptr);
    osc2LevelSum.setInputSource1(nullptr);
    ringModLevelSum.setInputSource1(nullptr);
    noiseLevelSum.setInputSource1(nullptr);
}

void MixerSection::setOsc1Level(float level) { osc1Level.setValue(level); }
void MixerSection::setOsc2Level(float level) { osc2Level.setValue(level); }
void MixerSection::setRingModLevel(float level) { ringModLevel.setValue(level); }
void MixerSection::setNoiseLevel(float level) { noiseLevel.setValue(level); }
void MixerSection::setNoiseColor(float hz) { noiseColour.setValue(hz); }

void MixerSection::connectOsc1() {
    // The current holder feeds both the mix and the ring modulator, so both links are compared and
    // both move together; otherwise the ring modulator could go on reading the former waveform.
    ModuleHolder* current = osc1Section.current();
    // Re-linking the holder already in use would only repeat the same links.
    if (mixSum.inputSource0() == current && ringModulator.inputSource0() == current) return;
    mixSum.setInputSource0(current);
    ringModulator.setInputSource0(current);
}

void MixerSection::connectOsc2() {
    ModuleHolder* current = osc2Section.current();
    if (mixSum.inputSource1() == current && ringModulator.inputSource1() == current) return;
    mixSum.setInputSource1(current);
    ringModulator.setInputSource1(current);
}
