#include "plugin/Ver1ProgramConverter.h"

#include <cstring>

#include "engine/framework/FastMath.h"
#include "plugin/ParameterDisplaySet.h"
#include "plugin/parameters/ParameterDescription.h"
#include "plugin/parameters/ParameterTable.h"

namespace {

// The earlier waveform list ran by quality, then shape; the current one runs
// by shape, then quality.
constexpr int32_t kWaveformOrder[12] = {0, 3, 6, 9, 1, 4, 7, 10, 2, 5, 8, 11};

// Single-shape masks of the LFO waveform for the earlier choice % 6: sine,
// triangle, sawtooth, square, sample and hold, random.
constexpr int32_t kLfoShapeMask[6] = {1, 2, 4, 8, 16, 32};
constexpr int32_t kSampleAndHoldMask = 16;

float requantize(float w, int32_t earlierCount, int32_t currentCount) {
    return indexToNormalized(quantize(w, earlierCount), currentCount);
}

float waveform(float w) { return indexToNormalized(kWaveformOrder[quantize(w, 12)], 12); }

float onOff(bool on) { return on ? 1.0f : 0.0f; }

constexpr int32_t choices(Param::Id id) { return Param::describe(id).choices; }

// The sections converted by one helper each share their layout.
static_assert(Param::Osc2Waveform - Param::Osc1Waveform ==
              Param::Osc2ModBVelocitySens - Param::Osc1ModBVelocitySens);
static_assert(Param::Env2AttackTime - Param::Env1AttackTime ==
              Param::Env2ReleaseTime - Param::Env1ReleaseTime);
static_assert(Param::Lfo2Waveform - Param::Lfo1Waveform == Param::Lfo2Phase - Param::Lfo1Phase);

// A section's Mod A and Mod B slots: connection, depth and velocity sens
// each, in the same order in both sets; the earlier connection lists had 16
// options.
void convertModSlots(const float* w, float* v, int32_t connectionCount) {
    for (int i = 0; i < 6; i += 3) {
        v[i] = requantize(w[i], 16, connectionCount);
        v[i + 1] = w[i + 1];
        v[i + 2] = w[i + 2];
    }
}

// One oscillator: the earlier set had no sync (OSC1) or FM depth (OSC2) and
// went on straight to pulse width, pitch, detune and key follow.
void convertOscillator(const float* w, float* v, int32_t connectionCount) {
    v[0] = waveform(w[0]);
    v[1] = 0.0f;
    for (int i = 0; i < 4; ++i) {
        v[2 + i] = w[1 + i];
    }
    convertModSlots(w + 5, v + 6, connectionCount);
}

}  // namespace

Ver1ProgramConverter::Ver1ProgramConverter(const TargetScales& targets) : targets(targets) {}

Ver1ProgramConverter::Ver1ProgramConverter(const ParameterDisplaySet& set)
    : targets{&set.saturationScale, &set.cutoffNoteScale,  &set.attackTimeScale,
              &set.decayTimeScale,  &set.lfoRateScale,     &set.delayTimeScale,
              &set.overdriveScale,  &set.cutFrequencyScale} {}

float Ver1ProgramConverter::linear(float w, const LinearScale& earlier,
                                   const LinearScale& current) const {
    const float x = earlier.map(w);
    return clampZeroToLimit(1.0f, (x - current.getLogMin()) / current.getLogSpan());
}

float Ver1ProgramConverter::curve(float w, const CurveScale& earlier, const LinearScale& current,
                                  float factor) const {
    const float x = factor * earlier.map(w);
    if (!(x > 0.0f)) {
        return 0.0f;
    }
    return clampZeroToLimit(1.0f, (fastLog(x) - current.getLogMin()) / current.getLogSpan());
}

// The earlier filter choice of 36 options combined on/off, type and
// saturation curve; highpass choices forced the saturation level to full.
void Ver1ProgramConverter::convertFilter(const float* w, float* v) const {
    const int32_t f = quantize(w[27], 36);
    int32_t type;
    int32_t saturationCurve;
    if (f < 24) {
        type = (f % 12) / 3;
        saturationCurve = (f % 12) % 3;
    } else {
        type = 4 + (f - 24) / 3;
        saturationCurve = f >= 33 ? 2 : 0;
    }
    v[Param::FilterOn] = onOff(f >= 12);
    v[Param::FilterType] = indexToNormalized(type, choices(Param::FilterType));
    v[Param::FilterSaturationLevel] =
        f >= 24 ? 1.0f : curve(w[28], earlierSaturation, *targets.saturation);
    v[Param::FilterSaturationCurve] =
        indexToNormalized(saturationCurve, choices(Param::FilterSaturationCurve));
}

// One LFO: the earlier choice of 12 combined the shape with poly or mono
// mode; the random shapes ran at twice the curve's rate.
void Ver1ProgramConverter::convertLfo(float choice, float speed, float* v) const {
    const int32_t g = quantize(choice, 12);
    const int32_t mask = kLfoShapeMask[g % 6];
    v[0] = indexToNormalized(mask, choices(Param::Lfo1Waveform));
    v[1] = indexToNormalized(g < 6 ? 0 : 1, choices(Param::Lfo1Mode));
    v[2] = curve(speed, earlierLfoRate, *targets.lfoRate, mask >= kSampleAndHoldMask ? 2.0f : 1.0f);
    v[3] = 0.0f;  // phase
}

void Ver1ProgramConverter::convert(const Ver1ProgramRecord& source, ProgramRecord& result) const {
    const float* w = source.value;
    float v[ProgramRecord::kValueCount] = {};

    convertOscillator(w, v + Param::Osc1Waveform, choices(Param::Osc1ModAConnection));
    convertOscillator(w + 11, v + Param::Osc2Waveform, choices(Param::Osc2ModAConnection));
    // Mixer levels and noise colour
    for (int i = 0; i < 5; ++i) {
        v[Param::MixerOsc1Level + i] = w[22 + i];
    }
    // Filter
    convertFilter(w, v);
    v[Param::FilterCutoff] = linear(w[29], earlierCutoffNote, *targets.cutoffNote);
    v[Param::FilterResonance] = w[30];
    v[Param::FilterKeyFollow] = w[31];
    convertModSlots(w + 32, v + Param::FilterModAConnection, choices(Param::FilterModAConnection));
    // Amplifier
    v[Param::AmpModConnection] = requantize(w[38], 4, choices(Param::AmpModConnection));
    v[Param::AmpLfoDepth] = w[39];
    v[Param::AmpVelocitySens] = w[40];
    // ENV1, ENV2 (the earlier set had no decay curve: "2 (Middle)")
    for (int envelope = 0; envelope < 2; ++envelope) {
        const float* we = w + 41 + 5 * envelope;
        float* ve = v + (envelope == 0 ? Param::Env1AttackTime : Param::Env2AttackTime);
        ve[0] = curve(we[0], earlierAttackTime, *targets.attackTime);
        ve[1] = we[1];  // attack curve
        ve[2] = curve(we[2], earlierDecayTime, *targets.decayTime);
        ve[3] = indexToNormalized(1, choices(Param::Env1DecayCurve));  // decay curve
        ve[4] = we[3];                                                 // sustain level
        ve[5] = curve(we[4], earlierDecayTime, *targets.decayTime);
    }
    // LFO1, LFO2
    convertLfo(w[51], w[52], v + Param::Lfo1Waveform);
    convertLfo(w[53], w[54], v + Param::Lfo2Waveform);
    // Effect
    v[Param::EffectOn] = 1.0f;
    v[Param::DelayTempoSync] = 0.0f;  // free delay time
    v[Param::EffectMix] = w[55];
    v[Param::EffectDelayTime] = curve(w[56], earlierDelayTime, *targets.delayTime);
    v[Param::EffectDiffusion] = w[57];
    v[Param::EffectFeedback] = w[58];
    v[Param::EffectFeedbackConnection] = 0.0f;  // "Parallel"
    v[Param::EffectOverdrive] = curve(w[59], earlierOverdrive, *targets.overdrive);
    v[Param::EffectLowCut] = curve(w[60], earlierCutFrequency, *targets.cutFrequency);
    v[Param::EffectHighCut] = curve(w[61], earlierCutFrequency, *targets.cutFrequency);
    v[Param::EffectModSpeed] = curve(w[62], earlierLfoRate, *targets.lfoRate);
    v[Param::EffectModDepth] = w[63];
    // Voices: the earlier voice mode combined unison and legato.
    v[Param::VoiceCount] = w[64];
    const int32_t voiceMode = quantize(w[65], 4);
    v[Param::Unison] = onOff(voiceMode == 1 || voiceMode == 3);
    v[Param::Legato] = onOff(voiceMode >= 2);
    v[Param::VoiceDetune] = 0.02f;
    v[Param::Portamento] = w[67];
    v[Param::OutputVolume] = w[68];
    // The eight routes start empty: depth at the middle, nothing assigned.
    for (int32_t r = 0; r < Param::kRouteCount; ++r) {
        v[Param::modDepth(r)] = 0.5f;
        v[Param::modSens(r)] = 0.0f;
        v[Param::modSource(r)] = indexToNormalized(0, Param::kModSourceChoices);
        v[Param::modSensAssign(r)] = indexToNormalized(0, Param::kModSensSourceChoices);
        v[Param::modDestination(r)] = indexToNormalized(0, Param::kModDestinationChoices);
    }
    v[Param::MasterTune] = w[66];
    v[Param::PitchBendRange] = indexToNormalized(2, choices(Param::PitchBendRange));  // 2 semitones
    v[Param::MidiChannel] = w[69];
    // The reserved values stay 0.

    std::memcpy(result.name, source.name, sizeof result.name);
    std::memcpy(result.value, v, sizeof result.value);
}
