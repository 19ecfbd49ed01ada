#pragma once

#include "engine/modulation/FmDepthControl.h"
#include "engine/oscillators/OscillatorHolderSet.h"
#include "engine/oscillators/OscillatorSectionBase.h"
#include "engine/oscillators/WaveformHolders.h"

class Osc1Section;

// Oscillator 2: twelve FM waveform holders, phase-modulated by oscillator
// 1's current holder with a depth from its FM depth control; at a depth of
// 0.001 or less they render their plain shapes. The current holder is
// table[waveform].
class Osc2Section : public OscillatorSectionBase {
public:
    // Inputs as OscillatorSectionBase: key, pitch modulation, velocity, ENV1,
    // ENV2, LFO1, LFO2 outputs, then the matrix routes "OSC2 FM", "OSC2 Pulse
    // Width" and "OSC2 Pitch".
    Osc2Section(SynthContext* context, ModuleHolder* key, ModuleHolder* pitchModulation,
                ModuleHolder* velocity, ModuleHolder* env1, ModuleHolder* env2, ModuleHolder* lfo1,
                ModuleHolder* lfo2, ModuleHolder* fmRoute, ModuleHolder* pulseWidthRoute,
                ModuleHolder* pitchRoute);
    ~Osc2Section();

    // Waveform index 0..11; the new current holder takes oscillator 1's
    // current holder as its modulator at once. The caller re-links the mixer.
    void setWaveform(int index);
    // "OSC2 FM Depth", 0..1 (the depth control makes 0..8 of it).
    void setFmDepth(float depth);
    // Codes 0..31: source in bits 0-1, bit 2 pitch, bit 3 pulse width, bit 4 FM.
    void setModAConnection(int code);
    void setModBConnection(int code);

    // Wires every FM holder to oscillator 1's current holder (modulator),
    // the own pitch, pulse width and FM depth.
    void connectOsc1(Osc1Section* osc1);
    // Connects oscillator 1's current holder as the modulator of the current
    // FM holder; call after oscillator 1's current holder changed.
    void updateFmSource();

    FmDepthControlHolder* getFmDepthHolder() { return &fmDepthControl; }
    ModuleHolder* tableEntry(int i) const { return table[i]; }

private:
    void connectFmSlot(int slot, int code);

    Osc1Section* otherSection = nullptr;
    SmoothedValueHolder fmDepth;
    FmDepthControlHolder fmDepthControl;
    WaveformHolders<FmHolderSet> modulated;
    ModuleHolder* table[waveformCount];
};
