/*
 * Builds the whole synthesis graph, joins its sections and hands incoming parameters to the
 * section concerned. Control runs from gate, triggers and velocity into envelopes and LFOs, and
 * through the modulation matrix to the other sections; sound runs from the oscillators through
 * mixer, filter and amplifier to the delay effect. Rendering starts at that far end: the delay is
 * asked for a block, and the stages before it are pulled with the same tick. A setter that can
 * change a section's output holder must change the section first and then make its readers connect
 * again, while the other setters just pass a value on.
 */
#include "engine/synth/SynthEngine.h"

#include "engine/modulation/InputAdderHolder.h"
#include "engine/voice/VoiceSum.h"

namespace {

// The adder of matrix destination d.
ModuleHolder* route(ModMatrix& matrix, int destination) {
    // The adder stays the matrix's property. The section that gets it only links to it, so the
    // matrix has to outlive that section; it does, being declared before every section that calls
    // this.
    return matrix.getDestinationInput(destination);
}

}  // namespace

// Members are built in the order the header declares them, whatever the order of this list, so a
// section can take outputs only from members declared above it. Moving a member in the header can
// therefore make a call here run on an object that is not built yet. The mixer and the amplifier
// get whole sections (&osc1, &osc2, &filter) instead of an output holder, because the holder
// behind those outputs can change with a waveform, sync or filter setting.
SynthEngine::SynthEngine(SynthContext* context, const ExponentialScale* envelopeAttackScale,
                         const ExponentialScale* envelopeDecayScale,
                         const ExponentialScale* lfoRateScale,
                         const ExponentialScale* saturationScale,
                         const ExponentialScale* delayTimeScale)
    : gate(context),
      trigger(context),
      noteTrigger(context),
      velocity(context),
      portamento(context, &trigger),
      pitchModulation(context),
      matrix(context),
      env1(context, &gate, &trigger, route(matrix, modDestinationEnv1Attack),
           route(matrix, modDestinationEnv1Decay), route(matrix, modDestinationEnv1Sustain),
           route(matrix, modDestinationEnv1Release), envelopeAttackScale, envelopeDecayScale),
      env2(context, &gate, &trigger, route(matrix, modDestinationEnv2Attack),
           route(matrix, modDestinationEnv2Decay), route(matrix, modDestinationEnv2Sustain),
           route(matrix, modDestinationEnv2Release), envelopeAttackScale, envelopeDecayScale),
      lfo1(context, &trigger, &noteTrigger, route(matrix, modDestinationLfo1Speed),
           route(matrix, modDestinationLfo1Phase), lfoRateScale),
      lfo2(context, &trigger, &noteTrigger, route(matrix, modDestinationLfo2Speed),
           route(matrix, modDestinationLfo2Phase), lfoRateScale),
      osc1(context, portamento.getOutput(), pitchModulation.getOutput(), &velocity,
           env1.getOutput(), env2.getOutput(), lfo1.getOutput(), lfo2.getOutput(),
           route(matrix, modDestinationOsc1PulseWidth), route(matrix, modDestinationOsc1Pitch)),
      osc2(context, portamento.getOutput(), pitchModulation.getOutput(), &velocity,
           env1.getOutput(), env2.getOutput(), lfo1.getOutput(), lfo2.getOutput(),
           route(matrix, modDestinationOsc2Fm), route(matrix, modDestinationOsc2PulseWidth),
           route(matrix, modDestinationOsc2Pitch)),
      mixer(context, &osc1, &osc2, route(matrix, modDestinationMixerOsc1Level),
            route(matrix, modDestinationMixerOsc2Level),
            route(matrix, modDestinationMixerRingModLevel),
            route(matrix, modDestinationMixerNoiseLevel)),
      filter(context, portamento.getOutput(), &velocity, mixer.getOutput(), env1.getOutput(),
             env2.getOutput(), lfo1.getOutput(), lfo2.getOutput(),
             route(matrix, modDestinationSaturationLevel),
             route(matrix, modDestinationFilterFrequency),
             route(matrix, modDestinationFilterResonance), saturationScale),
      amp(context, &filter, env1.getOutput(), env2.getOutput(), lfo1.getOutput(), lfo2.getOutput(),
          route(matrix, modDestinationAmplifier)),
      delay(context, amp.getOutputModule(), delayTimeScale) {
    // The matrix and the modulators need each other: envelopes and LFOs take the matrix's adders
    // at construction, and the matrix reads their outputs. The matrix is built first, and the loop
    // is closed here once all four sources exist.
    matrix.setSources(env1.getOutput(), env2.getOutput(), lfo1.getOutput(), lfo2.getOutput());
    // Oscillator 1 is built before oscillator 2, so its sync source can only be given now.
    osc1.connectSyncSource(&osc2);
    // The link the other way: oscillator 2 takes its FM signal from oscillator 1, and
    // updateFmSource renews that link when oscillator 1 changes.
    osc2.connectOsc1(&osc1);
}

// Members go in reverse order of construction.
SynthEngine::~SynthEngine() = default;

// The delay is the last stage, so asking it for a block is enough to run the graph. Each block
// needs a new tick: a module such as AmpLevelControl returns early when it cannot claim the tick,
// which lets several readers share one result.
void SynthEngine::renderBlock(uint32_t tick) { delay.renderBlock(tick); }

// Goes to the delay effect alone; no other section is called from here.
void SynthEngine::reset(uint32_t tick) { delay.reset(tick); }

// Both channels come from the delay section whether the effect is on or off, because setEffectOn
// changes nothing in the engine's own links. The buffers belong to that section.
const float* SynthEngine::getOutputLeft() const { return delay.getOutputLeft(); }
const float* SynthEngine::getOutputRight() const { return delay.getOutputRight(); }

// The LFOs and the delay each keep their own tempo, so a new tempo has to reach all three along
// with the copy kept here. The value goes on unchanged, including the -1.0 for no host tempo.
void SynthEngine::setTempo(float beatsPerMinute) {
    tempo = beatsPerMinute;
    lfo1.setTempo(beatsPerMinute);
    lfo2.setTempo(beatsPerMinute);
    delay.setTempo(beatsPerMinute);
}

// Gives -1.0 until setTempo is first called.
float SynthEngine::getTempo() const { return tempo; }

// The pointers lead to members of the engine, so they end with it and the caller must not delete
// them.
LfoSection* SynthEngine::getLfo1() { return &lfo1; }
LfoSection* SynthEngine::getLfo2() { return &lfo2; }
DelayEffect* SynthEngine::getDelayEffect() { return &delay; }

// Takes no holders as arguments: the matrix works from the four it was given by setSources in the
// constructor.
void SynthEngine::reconnectModSources() { matrix.reconnectEnvLfoSources(); }

// Structural setters re-link the graph at once on the caller's thread. The
// holders' module arrays are built for every voice at construction, so a
// re-link only re-points links and allocates nothing.

void SynthEngine::setOsc1Waveform(int32_t waveformIndex) {
    // The section changes first, because the next two calls make its readers take up the output it
    // has after the change. In the opposite order they would link to the old one.
    osc1.setWaveform(waveformIndex);
    osc2.updateFmSource();
    mixer.connectOsc1();
}

void SynthEngine::setOsc1Sync(int32_t on) {
    // Sync can change which output oscillator 1 offers, so the same two readers follow as for a
    // waveform change.
    osc1.setSync(on);
    osc2.updateFmSource();
    mixer.connectOsc1();
}

void SynthEngine::setOsc2Waveform(int32_t waveformIndex) {
    // Only the mixer has to follow here. Oscillator 1 was given the address of the whole
    // oscillator 2 section as its sync source, and that address stays the same.
    osc2.setWaveform(waveformIndex);
    mixer.connectOsc2();
}

// The amplifier re-links only when the filter's output holder changed: a
// re-link restarts every sounding voice's gain ramp from 0, which would click
// for a change that changes nothing (a type switched while the filter is
// bypassed, or between the two steps of a band type).
void SynthEngine::setFilterOn(int32_t on) {
    // The filter switches before the amplifier connects, since connectFilterOutput asks the
    // section for its current output at that moment.
    if (filter.setOn(on != 0)) amp.connectFilterOutput();
}

void SynthEngine::setFilterType(int32_t type) {
    // The cast checks no range: a negative type arrives as a very large number, -1 as 4294967295.
    if (filter.setType(static_cast<std::uint32_t>(type))) amp.connectFilterOutput();
}

void SynthEngine::setOsc1PulseWidth(float value) { osc1.setPulseWidth(value); }
void SynthEngine::setOsc2PulseWidth(float value) { osc2.setPulseWidth(value); }
void SynthEngine::setOsc2FmDepth(float value) { osc2.setFmDepth(value); }
void SynthEngine::setOsc1Pitch(float semitones) { osc1.setPitch(semitones); }
void SynthEngine::setOsc2Pitch(float semitones) { osc2.setPitch(semitones); }
void SynthEngine::setOsc1Detune(float semitones) { osc1.setDetune(semitones); }
void SynthEngine::setOsc2Detune(float semitones) { osc2.setDetune(semitones); }
void SynthEngine::setOsc1KeyFollow(float factor) { osc1.setKeyFollow(factor); }
void SynthEngine::setOsc2KeyFollow(float factor) { osc2.setKeyFollow(factor); }
void SynthEngine::setOsc1ModAConnection(int32_t connection) { osc1.setModAConnection(connection); }
void SynthEngine::setOsc1ModBConnection(int32_t connection) { osc1.setModBConnection(connection); }
void SynthEngine::setOsc2ModAConnection(int32_t connection) { osc2.setModAConnection(connection); }
void SynthEngine::setOsc2ModBConnection(int32_t connection) { osc2.setModBConnection(connection); }
void SynthEngine::setOsc1ModADepth(float value) { osc1.setModADepth(value); }
void SynthEngine::setOsc2ModADepth(float value) { osc2.setModADepth(value); }
void SynthEngine::setOsc1ModAVelocitySens(float value) { osc1.setModAVelocitySens(value); }
void SynthEngine::setOsc2ModAVelocitySens(float value) { osc2.setModAVelocitySens(value); }
void SynthEngine::setOsc1ModBDepth(float value) { osc1.setModBDepth(value); }
void SynthEngine::setOsc2ModBDepth(float value) { osc2.setModBDepth(value); }
void SynthEngine::setOsc1ModBVelocitySens(float value) { osc1.setModBVelocitySens(value); }
void SynthEngine::setOsc2ModBVelocitySens(float value) { osc2.setModBVelocitySens(value); }

void SynthEngine::setMixerOsc1Level(float value) { mixer.setOsc1Level(value); }
void SynthEngine::setMixerOsc2Level(float value) { mixer.setOsc2Level(value); }
void SynthEngine::setMixerRingModLevel(float value) { mixer.setRingModLevel(value); }
void SynthEngine::setMixerNoiseLevel(float value) { mixer.setNoiseLevel(value); }
// Noise is made in the mixer section, so its colour is set there too.
void SynthEngine::setNoiseColor(float hz) { mixer.setNoiseColor(hz); }

void SynthEngine::setFilterSaturationLevel(float value) { filter.setSaturationLevel(value); }
void SynthEngine::setFilterSaturationCurve(int32_t curve) { filter.setSaturationCurve(curve); }
// The cutoff is a note number, unlike the noise colour and the delay's low and high cut, which are
// in hertz.
void SynthEngine::setFilterCutoffFrequency(float noteNumber) {
    filter.setCutoffFrequency(noteNumber);
}
void SynthEngine::setFilterResonance(float value) { filter.setResonance(value); }
void SynthEngine::setFilterKeyFollow(float factor) { filter.setKeyFollow(factor); }
void SynthEngine::setFilterModAConnection(int32_t connection) {
    filter.setModAConnection(connection);
}
void SynthEngine::setFilterModBConnection(int32_t connection) {
    filter.setModBConnection(connection);
}
void SynthEngine::setFilterModADepth(float value) { filter.setModADepth(value); }
void SynthEngine::setFilterModAVelocitySens(float value) { filter.setModAVelocitySens(value); }
void SynthEngine::setFilterModBDepth(float value) { filter.setModBDepth(value); }
void SynthEngine::setFilterModBVelocitySens(float value) { filter.setModBVelocitySens(value); }

// The amplifier reads this as two bits: 0 is ENV1 with LFO1, 1 is ENV2 with LFO1, 2 is ENV1 with
// LFO2 and 3 is ENV2 with LFO2.
void SynthEngine::setAmplifierModConnection(int32_t connection) {
    amp.setModConnection(connection);
}
void SynthEngine::setAmplifierLfoDepth(float value) { amp.setLfoDepth(value); }
void SynthEngine::setAmplifierVelocitySens(float value) { amp.setVelocitySens(value); }

void SynthEngine::setEnv1AttackTime(float value) { env1.setAttackTime(value); }
void SynthEngine::setEnv2AttackTime(float value) { env2.setAttackTime(value); }
void SynthEngine::setEnv1AttackCurve(int32_t curve) { env1.setAttackCurve(curve); }
void SynthEngine::setEnv2AttackCurve(int32_t curve) { env2.setAttackCurve(curve); }
void SynthEngine::setEnv1DecayTime(float value) { env1.setDecayTime(value); }
void SynthEngine::setEnv2DecayTime(float value) { env2.setDecayTime(value); }
void SynthEngine::setEnv1DecayCurve(int32_t curve) { env1.setDecayCurve(curve); }
void SynthEngine::setEnv2DecayCurve(int32_t curve) { env2.setDecayCurve(curve); }
void SynthEngine::setEnv1SustainLevel(float value) { env1.setSustainLevel(value); }
void SynthEngine::setEnv2SustainLevel(float value) { env2.setSustainLevel(value); }
void SynthEngine::setEnv1ReleaseTime(float value) { env1.setReleaseTime(value); }
void SynthEngine::setEnv2ReleaseTime(float value) { env2.setReleaseTime(value); }

// The LFOs take a waveform mask, where the oscillators take a waveform index.
void SynthEngine::setLfo1Waveform(int32_t mask) { lfo1.setWaveform(mask); }
void SynthEngine::setLfo2Waveform(int32_t mask) { lfo2.setWaveform(mask); }
void SynthEngine::setLfo1Mode(int32_t mode) { lfo1.setMode(mode); }
void SynthEngine::setLfo2Mode(int32_t mode) { lfo2.setMode(mode); }
void SynthEngine::setLfo1Speed(float value) { lfo1.setSpeed(value); }
void SynthEngine::setLfo2Speed(float value) { lfo2.setSpeed(value); }
void SynthEngine::setLfo1Phase(float value) { lfo1.setPhase(value); }
void SynthEngine::setLfo2Phase(float value) { lfo2.setPhase(value); }

// Any value other than 0 counts as on, here and for the tempo sync.
void SynthEngine::setEffectOn(int32_t on) { delay.setOn(on != 0); }
void SynthEngine::setEffectMixLevel(float value) { delay.setMixLevel(value); }
void SynthEngine::setDelayTimeTempoSync(int32_t on) { delay.setTempoSync(on != 0); }
void SynthEngine::setEffectDelayTime(float value) { delay.setDelayTime(value); }
void SynthEngine::setEffectDiffusion(float value) { delay.setDiffusion(value); }
void SynthEngine::setEffectModSpeed(float hz) { delay.setModSpeed(hz); }
void SynthEngine::setEffectModDepth(float value) { delay.setModDepth(value); }
void SynthEngine::setEffectDelayFeedback(float value) { delay.setFeedback(value); }
// The connection is reduced to a yes or no, so 2 has the same effect as 1.
void SynthEngine::setEffectFeedbackConnection(int32_t connection) {
    delay.setFeedbackConnection(connection != 0);
}
void SynthEngine::setEffectOverdrive(float drive) { delay.setOverdrive(drive); }
void SynthEngine::setEffectLowCut(float hz) { delay.setLowCut(hz); }
void SynthEngine::setEffectHighCut(float hz) { delay.setHighCut(hz); }
void SynthEngine::setOutputVolume(float value) { delay.setOutputVolume(value); }

void SynthEngine::setPortamentoTime(float seconds) { portamento.setTime(seconds); }
// Tune, bend range and drift reach both oscillators through the one pitch modulation output they
// share. The filter is built with the portamento output only, so these three do not move its key
// follow.
void SynthEngine::setMasterTune(float semitones) { pitchModulation.setMasterTune(semitones); }
void SynthEngine::setPitchBendRange(float semitones) { pitchModulation.setBendRange(semitones); }
void SynthEngine::setVoiceDetune(float value) { pitchModulation.setDriftAmount(value); }

// In these five setters the parameter named route hides the helper function of that name above;
// here it is the number of a matrix route.
void SynthEngine::setAssignableModDepth(int32_t route, float value) {
    matrix.setRouteDepth(route, value);
}
void SynthEngine::setAssignableModSens(int32_t route, float value) {
    matrix.setRouteSens(route, value);
}
void SynthEngine::setAssignableModSource(int32_t route, int32_t source) {
    matrix.setSource(route, source);
}
void SynthEngine::setAssignableModSensAssign(int32_t route, int32_t source) {
    matrix.setSensAssign(route, source);
}
// No section is re-linked for a new destination, because each keeps the adder it was given at
// construction and the matrix changes what feeds it.
void SynthEngine::setAssignableModDestination(int32_t route, int32_t destination) {
    matrix.setDestination(route, destination);
}
