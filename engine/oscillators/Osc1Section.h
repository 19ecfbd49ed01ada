#pragma once

#include <cstdint>

#include "engine/oscillators/OscillatorHolderSet.h"
#include "engine/oscillators/OscillatorSectionBase.h"
#include "engine/oscillators/WaveformHolders.h"

class Osc2Section;

// Oscillator 1: twelve free-running waveform holders and twelve hard-sync
// ones, whose master is oscillator 2's pitch control. The current holder is
// table[waveform + 12 x sync].
class Osc1Section : public OscillatorSectionBase {
public:
    static constexpr int tableSize = 2 * waveformCount;

    // Inputs as OscillatorSectionBase: key, pitch modulation, velocity, ENV1,
    // ENV2, LFO1, LFO2 outputs, then the matrix routes "OSC1 Pulse Width"
    // and "OSC1 Pitch".
    Osc1Section(SynthContext* context, ModuleHolder* key, ModuleHolder* pitchModulation,
                ModuleHolder* velocity, ModuleHolder* env1, ModuleHolder* env2, ModuleHolder* lfo1,
                ModuleHolder* lfo2, ModuleHolder* pulseWidthRoute, ModuleHolder* pitchRoute);
    ~Osc1Section();

    // Waveform index 0..11; the current holder follows at once. The caller
    // re-links the readers (oscillator 2's FM input, the mixer).
    void setWaveform(int index);
    // 0 = off; re-selects only when the flag changes.
    void setSync(int on);
    // Codes 0..15: source in bits 0-1, bit 2 pitch, bit 3 pulse width.
    void setModAConnection(int code);
    void setModBConnection(int code);

    // Makes oscillator 2's pitch control the master of every sync holder.
    void connectSyncSource(Osc2Section* osc2);

    bool getSync() const { return sync != 0; }
    // Entry i of the selection table (0..11 free-running, 12..23 sync).
    ModuleHolder* tableEntry(int i) const { return table[i]; }

private:
    Osc2Section* otherSection = nullptr;
    WaveformHolders<FreeRunningHolderSet> freeRunning;
    WaveformHolders<SyncHolderSet> synced;
    std::uint8_t sync = 0;
    ModuleHolder* table[tableSize];
};
