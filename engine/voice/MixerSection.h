#pragma once

#include "engine/modulation/ParameterValue.h"
#include "engine/voice/MixerLevel.h"
#include "engine/voice/MixerSum.h"
#include "engine/voice/NoiseGenerator.h"
#include "engine/voice/RingModulator.h"
#include "engine/voice/SectionOutputLink.h"

class ModuleHolder;
class SynthContext;

// The first stage of a voice after the oscillators: oscillator 1,
// oscillator 2, their ring modulation and the shared coloured noise, each
// with a level (a parameter value plus a modulation destination, limited at
// zero), summed per voice. The sum is the filter's signal input.
//
// The mixer reads the oscillator sections' current waveform holders
// (getOutput); connectOsc1 and connectOsc2 follow a section after it switched
// its current holder. When the holder is the one already linked they change
// nothing.
class MixerSection {
public:
    // The noise cut-off in Hz until the "Noise Color" parameter is applied.
    static constexpr float initialNoiseColour = 0.4f;

    // osc1 and osc2: the oscillator sections (anything with getOutput()
    // returning a holder). The routes: modulation destinations "Mixer OSC1
    // Level", "Mixer OSC2 Level", "Mixer RingMod Level" and "Mixer Noise Level".
    template <class Osc1, class Osc2>
    MixerSection(SynthContext* context, Osc1* osc1, Osc2* osc2, ModuleHolder* osc1LevelRoute,
                 ModuleHolder* osc2LevelRoute, ModuleHolder* ringModLevelRoute,
                 ModuleHolder* noiseLevelRoute)
        : MixerSection(context, SectionOutputLink(osc1), SectionOutputLink(osc2), osc1LevelRoute,
                       osc2LevelRoute, ringModLevelRoute, noiseLevelRoute) {}
    MixerSection(SynthContext* context, SectionOutputLink osc1, SectionOutputLink osc2,
                 ModuleHolder* osc1LevelRoute, ModuleHolder* osc2LevelRoute,
                 ModuleHolder* ringModLevelRoute, ModuleHolder* noiseLevelRoute);
    ~MixerSection();

    MixerSection(const MixerSection&) = delete;
    MixerSection& operator=(const MixerSection&) = delete;

    void setOsc1Level(float level);
    void setOsc2Level(float level);
    void setRingModLevel(float level);
    void setNoiseLevel(float level);
    void setNoiseColor(float hz);

    // Link the mix sum and the ring modulator to an oscillator section's
    // current holder.
    void connectOsc1();
    void connectOsc2();

    // The mix-sum holder: the filter section's signal input.
    ModuleHolder* getOutput() { return &mixSum; }

    MixerSumHolder* mixSumHolder() { return &mixSum; }
    RingModulatorHolder* ringModulatorHolder() { return &ringModulator; }
    NoiseGeneratorHolder* noiseHolder() { return &noise; }

private:
    SectionOutputLink osc1Section;
    SectionOutputLink osc2Section;
    RingModulatorHolder ringModulator;
    ParameterValueHolder noiseColour;
    NoiseGeneratorHolder noise;
    ParameterValueHolder osc1Level;
    ParameterValueHolder osc2Level;
    ParameterValueHolder ringModLevel;
    ParameterValueHolder noiseLevel;
    MixerLevelHolder osc1LevelSum;
    MixerLevelHolder osc2LevelSum;
    MixerLevelHolder ringModLevelSum;
    MixerLevelHolder noiseLevelSum;
    MixerSumHolder mixSum;
};
