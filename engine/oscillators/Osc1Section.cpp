/*
 * Wires a free-running and a hard-sync set of waveform holders to the same pitch and pulse width
 * controls, and selects one of them through a single table. Waveform and sync changes only move
 * the currentHolder pointer and leave the wiring alone, so whoever reads the current holder has to
 * be linked again afterwards.
 */
#include "engine/oscillators/Osc1Section.h"

#include "engine/oscillators/Osc2Section.h"

Osc1Section::Osc1Section(SynthContext* context, ModuleHolder* key, ModuleHolder* pitchModulation,
                         ModuleHolder* velocity, ModuleHolder* env1, ModuleHolder* env2,
                         ModuleHolder* lfo1, ModuleHolder* lfo2, ModuleHolder* pulseWidthRoute,
                         ModuleHolder* pitchRoute)
    : OscillatorSectionBase(context, key, pitchModulation, velocity, env1, env2, lfo1, lfo2,
                            pulseWidthRoute, pitchRoute),
      freeRunning(context),
      synced(context) {
    freeRunning.forEachQuality([this](auto& holders) {
        holders.sin.setInputSource0(&pitch);
        holders.tri.setInputSource0(&pitch);
        holders.saw.setInputSource0(&pitch);
        holders.pulse.setInputSources2(&pitch, &pulseWidthCombiner);
    });
    // The sync holders get their own step and width now; their master step
    // arrives with connectSyncSource. Until then the master input reads 0,
    // so the master never wraps and the shape runs free.
    synced.forEachQuality([this](auto& holders) {
        holders.sin.setInputSource0(&pitch);
        holders.tri.setInputSource0(&pitch);
        holders.saw.setInputSource0(&pitch);
        holders.pulse.setInputSource0(&pitch);
        holders.pulse.setInputSource2(&pulseWidthCombiner);
    });
    freeRunning.fillTable(table);
    // The sync half follows the free-running half: waveform 3 is entry 3 without sync and 3 + 12 =
    // 15 with it.
    synced.fillTable(table + waveformCount);
    currentHolder = table[waveformSinLow];
}

// The body runs before the members are destroyed, so the routes are disconnected while this
// section's holders still exist.
Osc1Section::~Osc1Section() { disconnectRoutes(); }

void Osc1Section::setWaveform(int index) {
    waveform = index;
    currentHolder = table[index + (sync != 0 ? waveformCount : 0)];
}

void Osc1Section::setSync(int on) {
    // Any nonzero value becomes 1, so going from 1 to 5 counts as no change.
    const std::uint8_t flag = on != 0 ? 1 : 0;
    if (flag == sync) return;
    sync = flag;
    setWaveform(waveform);
}

void Osc1Section::setModAConnection(int code) {
    modAConnection = code;
    connectModSlot(0, code);
}

void Osc1Section::setModBConnection(int code) {
    modBConnection = code;
    connectModSlot(1, code);
}

void Osc1Section::connectSyncSource(Osc2Section* osc2) {
    otherSection = osc2;
    // The master is the pitch control, not a waveform holder, so a waveform change in oscillator 2
    // needs no new wiring here.
    ModuleHolder* master = osc2->getPitchHolder();
    synced.forEachQuality([this, master](auto& holders) {
        holders.sin.setInputSources2(&pitch, master);
        holders.tri.setInputSources2(&pitch, master);
        holders.saw.setInputSources2(&pitch, master);
        holders.pulse.setInputSources3(&pitch, master, &pulseWidthCombiner);
    });
}
