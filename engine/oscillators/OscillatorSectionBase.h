#pragma once

#include "engine/modulation/ClampedCombiner.h"
#include "engine/modulation/ModSlotPair.h"
#include "engine/modulation/ParameterValue.h"
#include "engine/modulation/PitchControl.h"
#include "engine/modulation/SmoothedValue.h"
#include "engine/oscillators/WaveformIndex.h"

class ModuleHolder;
class SynthContext;

// The control patch both oscillator sections share: the two modulation
// slots (Mod A, Mod B: depth, velocity sensitivity and their amount), the
// pitch control that gives every waveform module its phase step, and the
// pulse width with its combiner. The sections add their waveform holders
// and keep one of them as the current holder, the section's output.
class OscillatorSectionBase {
public:
    OscillatorSectionBase(const OscillatorSectionBase&) = delete;
    OscillatorSectionBase& operator=(const OscillatorSectionBase&) = delete;

    // The current waveform holder: what the mixer (and, for oscillator 1,
    // oscillator 2's FM input) reads.
    ModuleHolder* getOutput() const { return currentHolder; }
    PitchControlHolder* getPitchHolder() const { return pitchHolderLink; }
    ClampedCombinerHolder* getPulseWidthHolder() { return &pulseWidthCombiner; }
    ParameterValueHolder* getZeroHolder() { return &zero; }

    // Semitones; the pitch control gets pitch + detune.
    void setPitch(float semitones);
    void setDetune(float semitones);
    void setKeyFollow(float factor);
    void setPulseWidth(float width);
    void setModADepth(float depth);
    void setModAVelocitySens(float sens);
    void setModBDepth(float depth);
    void setModBVelocitySens(float sens);

    int getWaveform() const { return waveform; }
    int getModAConnection() const { return modAConnection; }
    int getModBConnection() const { return modBConnection; }

protected:
    // Inputs: the key (gliding note) and pitch-modulation holders, the
    // velocity, the four modulation sources and the matrix routes of this
    // oscillator's pulse width and pitch.
    OscillatorSectionBase(SynthContext* context, ModuleHolder* key, ModuleHolder* pitchModulation,
                          ModuleHolder* velocity, ModuleHolder* env1, ModuleHolder* env2,
                          ModuleHolder* lfo1, ModuleHolder* lfo2, ModuleHolder* pulseWidthRoute,
                          ModuleHolder* pitchRoute);
    ~OscillatorSectionBase() = default;

    // Connection code bits: the source in bits 0-1 (ENV1, ENV2, LFO1,
    // LFO2), then one bit per target.
    static constexpr int connectsPitch = 4;
    static constexpr int connectsPulseWidth = 8;
    static constexpr int connectsFm = 16;

    // The holder a connection code routes to a target with the given bit:
    // its source when the bit is set, else the zero value.
    ModuleHolder* routedSource(int code, int targetBit);
    // Re-links input `slot` (0 Mod A, 1 Mod B) of the pitch control and the
    // pulse-width combiner for the code.
    void connectModSlot(int slot, int code);
    // Disconnects the matrix routes (input 4) of the pitch and width.
    void disconnectRoutes();

    ModuleHolder* currentHolder = nullptr;
    PitchControlHolder* pitchHolderLink = nullptr;
    ModuleHolder* modSources[4];  // ENV1, ENV2, LFO1, LFO2

    ParameterValueHolder zero;
    ModSlotPair modSlots;
    PitchControlHolder pitch;
    SmoothedValueHolder pulseWidth;
    ClampedCombinerHolder pulseWidthCombiner;

    float pitchSemitones = 64.0f;
    float detuneSemitones = 0.0f;
    int waveform = waveformSinLow;
    int modAConnection = 0;
    int modBConnection = 0;
};
