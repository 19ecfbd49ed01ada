/*
 * Wires the FM waveform holders to pitch, pulse width, a depth control and oscillator 1's current
 * holder. The depth set by the user passes through a smoother into the depth control, which also
 * takes two modulation slots and a matrix route. connectOsc1 links the modulator to all the
 * holders, while updateFmSource later refreshes only the current one.
 */
#include "engine/oscillators/Osc2Section.h"

#include "engine/oscillators/Osc1Section.h"

Osc2Section::Osc2Section(SynthContext* context, ModuleHolder* key, ModuleHolder* pitchModulation,
                         ModuleHolder* velocity, ModuleHolder* env1, ModuleHolder* env2,
                         ModuleHolder* lfo1, ModuleHolder* lfo2, ModuleHolder* fmRoute,
                         ModuleHolder* pulseWidthRoute, ModuleHolder* pitchRoute)
    : OscillatorSectionBase(context, key, pitchModulation, velocity, env1, env2, lfo1, lfo2,
                            pulseWidthRoute, pitchRoute),
      fmDepth(context),
      fmDepthControl(context),
      modulated(context) {
    fmDepth.setTime(0.1f);
    // Inputs 0 and 1 are the slot sources, zero until connectFmSlot replaces them; 2 and 3 are
    // their amounts, 4 is the matrix route and 5 the smoothed depth.
    fmDepthControl.setInputSources6(&zero, &zero, modSlots.amountA(), modSlots.amountB(), fmRoute,
                                    &fmDepth);
    // Step, width and depth are wired now so the holders render at a valid
    // pitch even before oscillator 1 is connected (their modulator reads 0
    // until then); connectOsc1 wires all inputs.
    modulated.forEachQuality([this](auto& holders) {
        holders.sin.setInputSource1(&pitch);
        holders.sin.setInputSource2(&fmDepthControl);
        holders.tri.setInputSource1(&pitch);
        holders.tri.setInputSource2(&fmDepthControl);
        holders.saw.setInputSource1(&pitch);
        holders.saw.setInputSource2(&fmDepthControl);
        holders.pulse.setInputSource1(&pitch);
        holders.pulse.setInputSource2(&pulseWidthCombiner);
        holders.pulse.setInputSource3(&fmDepthControl);
    });
    modulated.fillTable(table);
    currentHolder = table[waveformSinLow];
}

Osc2Section::~Osc2Section() {
    disconnectRoutes();
    // The FM route feeds a control that belongs to this class, so it is detached here, while that
    // control still exists.
    fmDepthControl.setInputSource4(nullptr);
}

void Osc2Section::setWaveform(int index) {
    waveform = index;
    currentHolder = table[index];
    // The newly selected holder may still point at a holder oscillator 1 has since left, because
    // earlier updates reached only the holder current at the time.
    updateFmSource();
}

void Osc2Section::setFmDepth(float depth) { fmDepth.setTarget(depth); }

void Osc2Section::connectFmSlot(int slot, int code) {
    connectModSlot(slot, code);
    // The slot number doubles as the input index of the depth control. Code 20 (16 + 4) routes
    // source 0 to FM and pitch, but not to pulse width.
    fmDepthControl.setInputHolder(routedSource(code, connectsFm), slot);
}

void Osc2Section::setModAConnection(int code) {
    modAConnection = code;
    connectFmSlot(0, code);
}

void Osc2Section::setModBConnection(int code) {
    modBConnection = code;
    connectFmSlot(1, code);
}

void Osc2Section::connectOsc1(Osc1Section* osc1) {
    otherSection = osc1;
    ModuleHolder* modulator = osc1->getOutput();
    modulated.forEachQuality([this, modulator](auto& holders) {
        holders.sin.setInputSources3(modulator, &pitch, &fmDepthControl);
        holders.tri.setInputSources3(modulator, &pitch, &fmDepthControl);
        holders.saw.setInputSources3(modulator, &pitch, &fmDepthControl);
        // The pulse takes its width at input 2, which moves the depth to input 3; the other shapes
        // have the depth at 2.
        holders.pulse.setInputSources4(modulator, &pitch, &pulseWidthCombiner, &fmDepthControl);
    });
}

void Osc2Section::updateFmSource() {
    // Before connectOsc1 there is no oscillator 1 to follow.
    if (otherSection != nullptr) currentHolder->setInputHolder(otherSection->getOutput(), 0);
}
