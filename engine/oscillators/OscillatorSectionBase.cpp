/*
 * Wires the control side that an oscillator section's waveforms share. The constructor links the
 * pitch control and the pulse-width combiner with parallel input layouts: 0 and 1 take the slot
 * sources, 2 and 3 the slot amounts, 4 the matrix route. Later calls relink inputs 0, 1 and 4,
 * while the setters pass values on to the part concerned.
 */
#include "engine/oscillators/OscillatorSectionBase.h"

namespace {

// Lag time of every smoothed parameter of a section.
constexpr float smoothingSeconds = 0.1f;

}  // namespace

// The pitch link takes only the address of a member that is constructed later, which is valid as
// long as nothing reads through it before then.
OscillatorSectionBase::OscillatorSectionBase(SynthContext* context, ModuleHolder* key,
                                             ModuleHolder* pitchModulation, ModuleHolder* velocity,
                                             ModuleHolder* env1, ModuleHolder* env2,
                                             ModuleHolder* lfo1, ModuleHolder* lfo2,
                                             ModuleHolder* pulseWidthRoute,
                                             ModuleHolder* pitchRoute)
    : pitchHolderLink(&pitch),
      modSources{env1, env2, lfo1, lfo2},
      zero(context),
      modSlots(context, velocity, smoothingSeconds),
      pitch(context),
      pulseWidth(context),
      pulseWidthCombiner(context) {
    pulseWidth.setTime(smoothingSeconds);
    // Both slot inputs start on the zero holder, matching connection code 0, until connectModSlot
    // links a source.
    pitch.setInputSources7(&zero, &zero, modSlots.amountA(), modSlots.amountB(), pitchRoute, key,
                           pitchModulation);
    pulseWidthCombiner.setInputSources6(&zero, &zero, modSlots.amountA(), modSlots.amountB(),
                                        pulseWidthRoute, &pulseWidth);
}

// Pitch and detune are stored separately so that a change to either resends the full sum: 64 with
// a detune of 0.25 sends 64.25.
void OscillatorSectionBase::setPitch(float semitones) {
    pitchSemitones = semitones;
    pitch.setPitchOffset(pitchSemitones + detuneSemitones);
}

void OscillatorSectionBase::setDetune(float semitones) {
    detuneSemitones = semitones;
    pitch.setPitchOffset(pitchSemitones + detuneSemitones);
}

void OscillatorSectionBase::setKeyFollow(float factor) { pitch.setKeyFollow(factor); }
void OscillatorSectionBase::setPulseWidth(float width) { pulseWidth.setTarget(width); }
void OscillatorSectionBase::setModADepth(float depth) { modSlots.setModADepth(depth); }
void OscillatorSectionBase::setModAVelocitySens(float sens) { modSlots.setModAVelocitySens(sens); }
void OscillatorSectionBase::setModBDepth(float depth) { modSlots.setModBDepth(depth); }
void OscillatorSectionBase::setModBVelocitySens(float sens) { modSlots.setModBVelocitySens(sens); }

// Code 6 is source 2 (LFO1) plus the pitch bit, so it yields LFO1 for pitch and the zero holder
// for pulse width.
ModuleHolder* OscillatorSectionBase::routedSource(int code, int targetBit) {
    return (code & targetBit) != 0 ? modSources[code & 3] : &zero;
}

// Both targets are relinked on every call, so a target dropped from the code falls back to zero.
// The FM bit is not handled here and the code is not stored.
void OscillatorSectionBase::connectModSlot(int slot, int code) {
    pitch.setInputHolder(routedSource(code, connectsPitch), slot);
    pulseWidthCombiner.setInputHolder(routedSource(code, connectsPulseWidth), slot);
}

void OscillatorSectionBase::disconnectRoutes() {
    pitch.setInputSource4(nullptr);
    pulseWidthCombiner.setInputSource4(nullptr);
}
