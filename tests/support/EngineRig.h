#pragma once

// A synth engine with its note handler and scales, driven the way the
// plug-in drives it: normalised parameter values 0..143 go through the same
// mapping rules as the plug-in's setters, MIDI is queued on the handler, and
// every block runs processBlock(64) before the engine renders. For the
// engine's tests and benchmark (the plug-in library is not linked there).

#include "engine/framework/FastMath.h"
#include "engine/framework/ValueScale.h"
#include "engine/modulation/NoteHandler.h"
#include "engine/oscillators/OscillatorTables.h"
#include "engine/synth/SynthEngine.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine_rig {

constexpr int parameterCount = 144;
constexpr int blockFrames = 64;

// Parameter indexes the tests and the benchmark use by name.
enum Parameter : int {
    osc1Waveform = 0,
    osc1Sync = 1,
    osc1PulseWidth = 2,
    osc1Pitch = 3,
    osc1Detune = 4,
    osc1KeyFollow = 5,
    osc1ModAConnection = 6,
    osc1ModADepth = 7,
    osc2Waveform = 12,
    osc2FmDepth = 13,
    osc2Pitch = 15,
    mixerOsc1Level = 24,
    mixerOsc2Level = 25,
    mixerRingModLevel = 26,
    mixerNoiseLevel = 27,
    noiseColor = 28,
    filterOn = 29,
    filterType = 30,
    filterSaturationLevel = 31,
    filterSaturationCurve = 32,
    filterCutoff = 33,
    filterResonance = 34,
    filterKeyFollow = 35,
    filterModAConnection = 36,
    filterModADepth = 37,
    ampModConnection = 42,
    ampLfoDepth = 43,
    ampVelocitySens = 44,
    env1Attack = 45,
    env1AttackCurve = 46,
    env1Decay = 47,
    env1DecayCurve = 48,
    env1Sustain = 49,
    env1Release = 50,
    env2Attack = 51,
    env2Sustain = 55,
    env2Release = 56,
    lfo1Waveform = 57,
    lfo1Mode = 58,
    lfo1Speed = 59,
    lfo2Waveform = 61,
    lfo2Mode = 62,
    lfo2Speed = 63,
    effectOn = 65,
    delayTempoSync = 66,
    effectMix = 67,
    effectDelayTime = 68,
    effectDiffusion = 69,
    effectFeedback = 70,
    effectFeedbackConnection = 71,
    effectOverdrive = 72,
    effectLowCut = 73,
    effectHighCut = 74,
    effectModSpeed = 75,
    effectModDepth = 76,
    voiceCount = 77,
    unison = 78,
    legato = 79,
    voiceDetune = 80,
    portamento = 81,
    outputVolume = 82,
    routeDepth = 83,         // + route
    routeSens = 91,          // + route
    routeSource = 99,        // + route
    routeSensAssign = 107,   // + route
    routeDestination = 115,  // + route
    masterTune = 123,
    pitchBendRange = 124,
    midiChannel = 125,
};

// The neutral program's values, by parameter index.
inline constexpr std::array<float, parameterCount> initProgram = {
    0.125f,    0,        0.5f, 0.495f,    0.5f, 0.5f,      0,     0.5f,     0,
    0,         0.5f,     0,  // OSC1
    0.125f,    0,        0.5f, 0.5f,      0.5f, 0.5f,      0,     0.5f,     0,
    0,         0.5f,     0,                   // OSC2
    0.5f,      0,        0,    0,         0,  // mixer, noise
    1,         0.09375f, 0.5f, 0.5f,      1,    0,         0.5f,  0.03125f, 0.5f,
    0,         0.03125f, 0.5f, 0,                           // filter
    0.125f,    0.5f,     0,                                 // amplifier
    0,         0.5f,     0.5f, 0.5f,      0.5f, 0,          // ENV1
    0,         0.5f,     0.5f, 0.5f,      0.5f, 0.023438f,  // ENV2
    0.023438f, 0.0625f,  0.5f, 0.023438f,                   // LFO1
    0.023438f, 0.0625f,  0.5f, 0,                           // LFO2
    1,         0,        0,    0.385f,    0,    0.5f,      0.25f, 0,        0,
    1,         0.5f,     0,                                              // effect
    0.117188f, 0,        0,    0.03f,     0,    0.595f,                  // voices .. volume
    0.5f,      0.5f,     0.5f, 0.5f,      0.5f, 0.5f,      0.5f,  0.5f,  // route depths
    0,         0,        0,    0,         0,    0,         0,     0,     // route sens
    0,         0,        0,    0,         0,    0,         0,     0,     // route sources
    0,         0,        0,    0,         0,    0,         0,     0,     // sens assigns
    0,         0,        0,    0,         0,    0,         0,     0,     // destinations
    0.5f,      0.1f,     0,                                              // tune, bend, channel
    0,         0,        0,    0,         0,    0,         0,     0,        0,
    0,         0,        0,    0,         0,    0,         0,     0,        0,  // reserved
};

// min(n - 1, trunc(n * v)), never below 0.
inline int32_t quantize(float value, int32_t count) {
    const double scaled = static_cast<double>(value) * count;
    if (!(scaled > 0.0)) return 0;
    const int32_t index = scaled >= count ? count : static_cast<int32_t>(scaled);
    return index > count - 1 ? count - 1 : index;
}

inline int32_t isOn(float value) { return value >= 0.5f ? 1 : 0; }

// The normalised value that stands for option index of a choice of count.
inline float choice(int index, int count) {
    return (static_cast<float>(index) + 0.5f) / static_cast<float>(count);
}

// The value scales the plug-in holds; A to E are lent to the engine.
struct Scales {
    ExponentialScale attack{0.002f, 20.0f};        // A
    ExponentialScale decayRelease{0.004f, 40.0f};  // B
    ExponentialScale lfoRate{0.02f, 50.0f};        // C, also the delay's mod speed
    ExponentialScale saturation{0.1f, 4.0f};       // D
    ExponentialScale delayTime{0.001f, 1.0f};      // E
    ExponentialScale cutFrequency{20.0f, 22000.0f};
    ExponentialScale overdrive{0.01f, 10.0f};
    CurveScale level{0.0f, 2.0f, 2.0f};
    CurveScale glide{-0.01f, 16.0f, 5.0f};
    BipolarSquareScale bipolar;
    SemitoneScale semitones;
    LinearScale plusMinusOne{-1.0f, 1.0f};
    LinearScale zeroToTwo{0.0f, 2.0f};
    LinearScale cutoffNote{24.0f, 152.0f};
    LinearScale noiseNote{136.0f, 69.0f};
};

class EngineRig {
public:
    explicit EngineRig(const std::array<float, parameterCount>& program = initProgram)
        : handler(64, -1),
          engine((buildOscillatorTables(), &handler), &scales.attack, &scales.decayRelease,
                 &scales.lfoRate, &scales.saturation, &scales.delayTime) {
        engine.setTempo(120.0f);
        applyProgram(program);
        reset();
    }

    // One parameter through the plug-in's rule for it.
    void set(int index, float v) {
        if (index >= 0 && index < parameterCount) values[index] = v;
        SynthEngine& e = engine;
        const Scales& s = scales;
        if (index >= routeDepth && index < routeDepth + 8)
            return e.setAssignableModDepth(index - routeDepth, s.bipolar.map(v));
        if (index >= routeSens && index < routeSens + 8)
            return e.setAssignableModSens(index - routeSens, v);
        if (index >= routeSource && index < routeSource + 8)
            return e.setAssignableModSource(index - routeSource, quantize(v, 138));
        if (index >= routeSensAssign && index < routeSensAssign + 8)
            return e.setAssignableModSensAssign(index - routeSensAssign, quantize(v, 137));
        if (index >= routeDestination && index < routeDestination + 8)
            return e.setAssignableModDestination(index - routeDestination, quantize(v, 26));
        switch (index) {
            case 0:
                return e.setOsc1Waveform(quantize(v, 12));
            case 1:
                return e.setOsc1Sync(isOn(v));
            case 2:
                return e.setOsc1PulseWidth(v);
            case 3:
                return e.setOsc1Pitch(s.semitones.map(v));
            case 4:
                return e.setOsc1Detune(s.plusMinusOne.map(v));
            case 5:
                return e.setOsc1KeyFollow(s.zeroToTwo.map(v));
            case 6:
                return e.setOsc1ModAConnection(quantize(v, 16));
            case 7:
                return e.setOsc1ModADepth(s.bipolar.map(v));
            case 8:
                return e.setOsc1ModAVelocitySens(v);
            case 9:
                return e.setOsc1ModBConnection(quantize(v, 16));
            case 10:
                return e.setOsc1ModBDepth(s.bipolar.map(v));
            case 11:
                return e.setOsc1ModBVelocitySens(v);
            case 12:
                return e.setOsc2Waveform(quantize(v, 12));
            case 13:
                return e.setOsc2FmDepth(v);
            case 14:
                return e.setOsc2PulseWidth(v);
            case 15:
                return e.setOsc2Pitch(s.semitones.map(v));
            case 16:
                return e.setOsc2Detune(s.plusMinusOne.map(v));
            case 17:
                return e.setOsc2KeyFollow(s.zeroToTwo.map(v));
            case 18:
                return e.setOsc2ModAConnection(quantize(v, 32));
            case 19:
                return e.setOsc2ModADepth(s.bipolar.map(v));
            case 20:
                return e.setOsc2ModAVelocitySens(v);
            case 21:
                return e.setOsc2ModBConnection(quantize(v, 32));
            case 22:
                return e.setOsc2ModBDepth(s.bipolar.map(v));
            case 23:
                return e.setOsc2ModBVelocitySens(v);
            case 24:
                return e.setMixerOsc1Level(s.level.map(v));
            case 25:
                return e.setMixerOsc2Level(s.level.map(v));
            case 26:
                return e.setMixerRingModLevel(s.level.map(v));
            case 27:
                return e.setMixerNoiseLevel(s.level.map(v));
            case 28:
                return e.setNoiseColor(noteToHz(s.noiseNote.map(v)));
            case 29:
                return e.setFilterOn(isOn(v));
            case 30:
                return e.setFilterType(quantize(v, 16));
            case 31:
                return e.setFilterSaturationLevel(v);
            case 32:
                return e.setFilterSaturationCurve(quantize(v, 3));
            case 33:
                return e.setFilterCutoffFrequency(s.cutoffNote.map(v));
            case 34:
                return e.setFilterResonance(v);
            case 35:
                return e.setFilterKeyFollow(s.zeroToTwo.map(v));
            case 36:
                return e.setFilterModAConnection(quantize(v, 16));
            case 37:
                return e.setFilterModADepth(s.bipolar.map(v));
            case 38:
                return e.setFilterModAVelocitySens(v);
            case 39:
                return e.setFilterModBConnection(quantize(v, 16));
            case 40:
                return e.setFilterModBDepth(s.bipolar.map(v));
            case 41:
                return e.setFilterModBVelocitySens(v);
            case 42:
                return e.setAmplifierModConnection(quantize(v, 4));
            case 43:
                return e.setAmplifierLfoDepth(s.bipolar.map(v));
            case 44:
                return e.setAmplifierVelocitySens(v);
            case 45:
                return e.setEnv1AttackTime(v);
            case 46:
                return e.setEnv1AttackCurve(quantize(v, 3));
            case 47:
                return e.setEnv1DecayTime(v);
            case 48:
                return e.setEnv1DecayCurve(quantize(v, 3));
            case 49:
                return e.setEnv1SustainLevel(v);
            case 50:
                return e.setEnv1ReleaseTime(v);
            case 51:
                return e.setEnv2AttackTime(v);
            case 52:
                return e.setEnv2AttackCurve(quantize(v, 3));
            case 53:
                return e.setEnv2DecayTime(v);
            case 54:
                return e.setEnv2DecayCurve(quantize(v, 3));
            case 55:
                return e.setEnv2SustainLevel(v);
            case 56:
                return e.setEnv2ReleaseTime(v);
            case 57:
                return e.setLfo1Waveform(quantize(v, 64));
            case 58:
                return e.setLfo1Mode(quantize(v, 8));
            case 59:
                return e.setLfo1Speed(v);
            case 60:
                return e.setLfo1Phase(v);
            case 61:
                return e.setLfo2Waveform(quantize(v, 64));
            case 62:
                return e.setLfo2Mode(quantize(v, 8));
            case 63:
                return e.setLfo2Speed(v);
            case 64:
                return e.setLfo2Phase(v);
            case 65:
                return e.setEffectOn(isOn(v));
            case 66:
                return e.setDelayTimeTempoSync(isOn(v));
            case 67:
                return e.setEffectMixLevel(v);
            case 68:
                return e.setEffectDelayTime(v);
            case 69:
                return e.setEffectDiffusion(v);
            case 70:
                return e.setEffectDelayFeedback(s.plusMinusOne.map(v));
            case 71:
                return e.setEffectFeedbackConnection(isOn(v));
            case 72:
                return e.setEffectOverdrive(s.overdrive.map(v));
            case 73:
                return e.setEffectLowCut(s.cutFrequency.map(v));
            case 74:
                return e.setEffectHighCut(s.cutFrequency.map(v));
            case 75:
                return e.setEffectModSpeed(s.lfoRate.map(v));
            case 76:
                return e.setEffectModDepth(v);
            case 77:
                return setVoiceCount(quantize(v, 64) + 1);
            case 78:
                return handler.setUnison(isOn(v) != 0);
            case 79:
                return handler.setLegato(isOn(v) != 0);
            case 80:
                return e.setVoiceDetune(v);
            case 81: {
                const float t = s.glide.map(v);
                handler.setPortamentoOn(t > 0.0f);
                return e.setPortamentoTime(clampNonNegative(t));
            }
            case 82:
                return e.setOutputVolume(s.level.map(v));
            case 123:
                return e.setMasterTune(s.plusMinusOne.map(v));
            case 124:
                return e.setPitchBendRange(static_cast<float>(quantize(v, 25)));
            case 125:
                return handler.setChannel(quantize(v, 17) - 1);
            default:
                return;
        }
    }

    void applyProgram(const std::array<float, parameterCount>& program) {
        for (int i = 0; i < parameterCount; ++i) set(i, program[i]);
    }

    // "Number of Voices": a lower count also re-links the matrix's
    // envelope and LFO sources.
    void setVoiceCount(int count) {
        const int before = handler.voiceCount();
        if (count == before) return;
        handler.setVoiceCount(count);
        if (count < before) engine.reconnectModSources();
    }

    void noteOn(int note, int velocity = 100) {
        handler.queueMidiEvent(0, 0x90, uint8_t(note), uint8_t(velocity));
    }
    void noteOff(int note) { handler.queueMidiEvent(0, 0x80, uint8_t(note), 0); }
    void midi(uint8_t status, uint8_t data1, uint8_t data2) {
        handler.queueMidiEvent(0, status, data1, data2);
    }

    // The plug-in's reset: block counter back to 0 and a reset pass.
    void reset() {
        tick = 0;
        engine.reset(0);
    }

    // One internal block: the MIDI due in it, then the engine.
    void renderBlock() {
        handler.beginHostBuffer(blockFrames);
        handler.processBlock(blockFrames);
        handler.endHostBuffer(blockFrames);
        engine.renderBlock(++tick);
    }

    // blocks blocks, appended to left and right when given.
    void render(int blocks, std::vector<float>* left = nullptr,
                std::vector<float>* right = nullptr) {
        for (int b = 0; b < blocks; ++b) {
            renderBlock();
            if (left)
                left->insert(left->end(), engine.getOutputLeft(),
                             engine.getOutputLeft() + blockFrames);
            if (right)
                right->insert(right->end(), engine.getOutputRight(),
                              engine.getOutputRight() + blockFrames);
        }
    }

    uint32_t currentTick() const { return tick; }
    float value(int index) const { return values[index]; }

    Scales scales;
    NoteHandler handler;
    SynthEngine engine;

private:
    std::array<float, parameterCount> values{};
    uint32_t tick = 0;
};

}  // namespace engine_rig
