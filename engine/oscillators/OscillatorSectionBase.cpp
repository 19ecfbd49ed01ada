#include "engine/oscillators/OscillatorSectionBase.h"

#include <initializer_list>

namespace {

// Lag time of every smoothed parameter of a section.
constexpr float smoothingSeconds = 0.1f;

}  // namespace

OscillatorSectionBase::OscillatorSectionBase(SynthContext* context, ModuleHolder* key,
                                             ModuleHolder* pitchModulation, ModuleHolder* velocity,
                                             ModuleHolder* env1, ModuleHolder* env2, ModuleHolder* lfo1,
                                             ModuleHolder* lfo2, ModuleHolder* pulseWidthRoute,
                                             ModuleHolder* pitchRoute)
    : pitchHolderLink(&pitch)
    , modSources{env1, env2, lfo1, lfo2}
    , zero(context)
    , modADepth(context)
    , modASens(context)
    , modAAmount(context)
    , modBDepth(context)
    , modBSens(context)
    , modBAmount(context)
    , pitch(context)
    , pulseWidth(context)
    , pulseWidthCombiner(context)
{
    for (SmoothedValueHolder* smoothed : {&modADepth, &modASens, &modBDepth, &modBSens, &pulseWidth})
        smoothed->setTime(smoothingSeconds);

    modAAmount.setInputSources3(&modADepth, &modASens, velocity);
    modBAmount.setInputSources3(&modBDepth, &modBSens, velocity);
    pitch.setInputSources7(&zero, &zero, &modAAmount, &modBAmount, pitchRoute, key, pitchModulation);
    pulseWidthCombiner.setInputSources6(&zero, &zero, &modAAmount, &modBAmount, pulseWidthRoute, &pulseWidth);
}

void OscillatorSectionBase::setPitch(float semitones)
{
    pitchSemitones = semitones;
    pitch.setPitchOffset(pitchSemitones + detuneSemitones);
}

void OscillatorSectionBase::setDetune(float semitones)
{
    detuneSemitones = semitones;
    pitch.setPitchOffset(pitchSemitones + detuneSemitones);
}

void OscillatorSectionBase::setKeyFollow(float factor) { pitch.setKeyFollow(factor); }
void OscillatorSectionBase::setPulseWidth(float width) { pulseWidth.setTarget(width); }
void OscillatorSectionBase::setModADepth(float depth) { modADepth.setTarget(depth); }
void OscillatorSectionBase::setModAVelocitySens(float sens) { modASens.setTarget(sens); }
void OscillatorSectionBase::setModBDepth(float depth) { modBDepth.setTarget(depth); }
void OscillatorSectionBase::setModBVelocitySens(float sens) { modBSens.setTarget(sens); }

ModuleHolder* OscillatorSectionBase::routedSource(int code, int targetBit)
{
    return (code & targetBit) != 0 ? modSources[code & 3] : &zero;
}

void OscillatorSectionBase::connectModSlot(int slot, int code)
{
    pitch.setInputHolder(routedSource(code, connectsPitch), slot);
    pulseWidthCombiner.setInputHolder(routedSource(code, connectsPulseWidth), slot);
}

void OscillatorSectionBase::disconnectRoutes()
{
    pitch.setInputSource4(nullptr);
    pulseWidthCombiner.setInputSource4(nullptr);
}
