#pragma once

#include "engine/effect/DelayEffect.h"
#include "engine/modulation/EnvelopeSection.h"
#include "engine/modulation/GateSource.h"
#include "engine/modulation/LfoSection.h"
#include "engine/modulation/ModMatrix.h"
#include "engine/modulation/NoteTriggerSource.h"
#include "engine/modulation/PitchModPatch.h"
#include "engine/modulation/PortamentoPatch.h"
#include "engine/modulation/TriggerSource.h"
#include "engine/modulation/VelocitySource.h"
#include "engine/oscillators/Osc1Section.h"
#include "engine/oscillators/Osc2Section.h"
#include "engine/voice/AmpSection.h"
#include "engine/voice/FilterSection.h"
#include "engine/voice/MixerSection.h"

#include <cstdint>

class SynthContext;
class ExponentialScale;

// The container of the whole synthesis graph. It owns every section by value,
// builds them in a fixed order, wires the connections that cross sections and
// offers the plug-in one flat set of operations: render a block, reset, read
// the two output blocks, pass the host tempo, and one setter per synthesis
// parameter. Values arrive already scaled (the plug-in's parameter setters do
// the mapping from 0..1).
class SynthEngine {
public:
    // The scales the sections map their times and levels through: envelope
    // attack 0.002..20 s, envelope decay and release 0.004..40 s, LFO rates
    // 0.02..50 Hz, filter saturation level 0.1..4, delay time 0.001..1 s. The
    // caller keeps them alive longer than the engine.
    SynthEngine(SynthContext* context, const ExponentialScale* envelopeAttackScale,
                const ExponentialScale* envelopeDecayScale, const ExponentialScale* lfoRateScale,
                const ExponentialScale* saturationScale, const ExponentialScale* delayTimeScale);
    ~SynthEngine();

    SynthEngine(const SynthEngine&) = delete;
    SynthEngine& operator=(const SynthEngine&) = delete;

    void renderBlock(uint32_t tick);
    void reset(uint32_t tick);
    const float* getOutputLeft() const;
    const float* getOutputRight() const;
    void setTempo(float beatsPerMinute);  // -1.0 = the host gives none
    float getTempo() const;

    LfoSection* getLfo1();
    LfoSection* getLfo2();
    DelayEffect* getDelayEffect();

    // Re-links the matrix's envelope and LFO sources after the voice count fell.
    void reconnectModSources();

    // Fan-out setters: one parameter re-links several sections.
    void setOsc1Waveform(int32_t waveformIndex);
    void setOsc1Sync(int32_t on);
    void setOsc2Waveform(int32_t waveformIndex);
    void setFilterOn(int32_t on);
    void setFilterType(int32_t type);

    // Forwarding setters.
    void setOsc1PulseWidth(float value);
    void setOsc2PulseWidth(float value);
    void setOsc2FmDepth(float value);
    void setOsc1Pitch(float semitones);
    void setOsc2Pitch(float semitones);
    void setOsc1Detune(float semitones);
    void setOsc2Detune(float semitones);
    void setOsc1KeyFollow(float factor);
    void setOsc2KeyFollow(float factor);
    void setOsc1ModAConnection(int32_t connection);
    void setOsc1ModBConnection(int32_t connection);
    void setOsc2ModAConnection(int32_t connection);
    void setOsc2ModBConnection(int32_t connection);
    void setOsc1ModADepth(float value);
    void setOsc2ModADepth(float value);
    void setOsc1ModAVelocitySens(float value);
    void setOsc2ModAVelocitySens(float value);
    void setOsc1ModBDepth(float value);
    void setOsc2ModBDepth(float value);
    void setOsc1ModBVelocitySens(float value);
    void setOsc2ModBVelocitySens(float value);

    void setMixerOsc1Level(float value);
    void setMixerOsc2Level(float value);
    void setMixerRingModLevel(float value);
    void setMixerNoiseLevel(float value);
    void setNoiseColor(float hz);

    void setFilterSaturationLevel(float value);
    void setFilterSaturationCurve(int32_t curve);
    void setFilterCutoffFrequency(float noteNumber);
    void setFilterResonance(float value);
    void setFilterKeyFollow(float factor);
    void setFilterModAConnection(int32_t connection);
    void setFilterModBConnection(int32_t connection);
    void setFilterModADepth(float value);
    void setFilterModAVelocitySens(float value);
    void setFilterModBDepth(float value);
    void setFilterModBVelocitySens(float value);

    void setAmplifierModConnection(int32_t connection);
    void setAmplifierLfoDepth(float value);
    void setAmplifierVelocitySens(float value);

    void setEnv1AttackTime(float value);
    void setEnv2AttackTime(float value);
    void setEnv1AttackCurve(int32_t curve);
    void setEnv2AttackCurve(int32_t curve);
    void setEnv1DecayTime(float value);
    void setEnv2DecayTime(float value);
    void setEnv1DecayCurve(int32_t curve);
    void setEnv2DecayCurve(int32_t curve);
    void setEnv1SustainLevel(float value);
    void setEnv2SustainLevel(float value);
    void setEnv1ReleaseTime(float value);
    void setEnv2ReleaseTime(float value);

    void setLfo1Waveform(int32_t mask);
    void setLfo2Waveform(int32_t mask);
    void setLfo1Mode(int32_t mode);
    void setLfo2Mode(int32_t mode);
    void setLfo1Speed(float value);
    void setLfo2Speed(float value);
    void setLfo1Phase(float value);
    void setLfo2Phase(float value);

    void setEffectOn(int32_t on);
    void setEffectMixLevel(float value);
    void setDelayTimeTempoSync(int32_t on);
    void setEffectDelayTime(float value);
    void setEffectDiffusion(float value);
    void setEffectModSpeed(float hz);
    void setEffectModDepth(float value);
    void setEffectDelayFeedback(float value);
    void setEffectFeedbackConnection(int32_t connection);
    void setEffectOverdrive(float drive);
    void setEffectLowCut(float hz);
    void setEffectHighCut(float hz);
    void setOutputVolume(float value);

    void setPortamentoTime(float seconds);
    void setMasterTune(float semitones);
    void setPitchBendRange(float semitones);
    void setVoiceDetune(float value);

    void setAssignableModDepth(int32_t route, float value);
    void setAssignableModSens(int32_t route, float value);
    void setAssignableModSource(int32_t route, int32_t source);
    void setAssignableModSensAssign(int32_t route, int32_t source);
    void setAssignableModDestination(int32_t route, int32_t destination);

    // The sections, for inspection by tests and tools; the plug-in sets
    // everything through the setters above.
    ModMatrix* getModMatrix() { return &matrix; }
    EnvelopeSection* getEnv1() { return &env1; }
    EnvelopeSection* getEnv2() { return &env2; }
    Osc1Section* getOsc1() { return &osc1; }
    Osc2Section* getOsc2() { return &osc2; }
    MixerSection* getMixer() { return &mixer; }
    FilterSection* getFilter() { return &filter; }
    AmpSection* getAmp() { return &amp; }

private:
    // Construction order; destruction runs in reverse, so every reader goes
    // before the holders it reads.
    GateSourceHolder gate;
    TriggerSourceHolder trigger;
    NoteTriggerSourceHolder noteTrigger;
    VelocitySourceHolder velocity;
    PortamentoPatch portamento;
    PitchModPatch pitchModulation;
    ModMatrix matrix;
    EnvelopeSection env1;
    EnvelopeSection env2;
    LfoSection lfo1;
    LfoSection lfo2;
    Osc1Section osc1;
    Osc2Section osc2;
    MixerSection mixer;
    FilterSection filter;
    AmpSection amp;
    DelayEffect delay;
    float tempo = -1.0f;
};
