#include "plugin/Ver1ProgramConverter.h"

#include <cstring>

#include "engine/framework/FastMath.h"
#include "plugin/ParameterDisplaySet.h"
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
    v[29] = onOff(f >= 12);
    v[30] = indexToNormalized(type, 16);
    v[31] = f >= 24 ? 1.0f : curve(w[28], earlierSaturation, *targets.saturation);
    v[32] = indexToNormalized(saturationCurve, 3);
}

// One LFO: the earlier choice of 12 combined the shape with poly or mono
// mode; the random shapes ran at twice the curve's rate.
void Ver1ProgramConverter::convertLfo(float choice, float speed, float* v) const {
    const int32_t g = quantize(choice, 12);
    const int32_t mask = kLfoShapeMask[g % 6];
    v[0] = indexToNormalized(mask, 64);
    v[1] = indexToNormalized(g < 6 ? 0 : 1, 8);
    v[2] = curve(speed, earlierLfoRate, *targets.lfoRate, mask >= kSampleAndHoldMask ? 2.0f : 1.0f);
    v[3] = 0.0f;  // phase
}

void Ver1ProgramConverter::convert(const Ver1ProgramRecord& source, ProgramRecord& result) const {
    const float* w = source.value;
    float v[ProgramRecord::kValueCount] = {};

    convertOscillator(w, v, 16);            // OSC1
    convertOscillator(w + 11, v + 12, 32);  // OSC2
    // Mixer levels and noise colour
    for (int i = 0; i < 5; ++i) {
        v[24 + i] = w[22 + i];
    }
    // Filter
    convertFilter(w, v);
    v[33] = linear(w[29], earlierCutoffNote, *targets.cutoffNote);
    v[34] = w[30];
    v[35] = w[31];
    convertModSlots(w + 32, v + 36, 16);
    // Amplifier
    v[42] = requantize(w[38], 4, 4);
    v[43] = w[39];
    v[44] = w[40];
    // ENV1, ENV2 (the earlier set had no decay curve: "2 (Middle)")
    for (int envelope = 0; envelope < 2; ++envelope) {
        const float* we = w + 41 + 5 * envelope;
        float* ve = v + 45 + 6 * envelope;
        ve[0] = curve(we[0], earlierAttackTime, *targets.attackTime);
        ve[1] = we[1];  // attack curve
        ve[2] = curve(we[2], earlierDecayTime, *targets.decayTime);
        ve[3] = indexToNormalized(1, 3);  // decay curve
        ve[4] = we[3];                    // sustain level
        ve[5] = curve(we[4], earlierDecayTime, *targets.decayTime);
    }
    // LFO1, LFO2
    convertLfo(w[51], w[52], v + 57);
    convertLfo(w[53], w[54], v + 61);
    // Effect
    v[65] = 1.0f;  // on
    v[66] = 0.0f;  // free delay time
    v[67] = w[55];
    v[68] = curve(w[56], earlierDelayTime, *targets.delayTime);
    v[69] = w[57];
    v[70] = w[58];
    v[71] = 0.0f;  // "Parallel"
    v[72] = curve(w[59], earlierOverdrive, *targets.overdrive);
    v[73] = curve(w[60], earlierCutFrequency, *targets.cutFrequency);
    v[74] = curve(w[61], earlierCutFrequency, *targets.cutFrequency);
    v[75] = curve(w[62], earlierLfoRate, *targets.lfoRate);
    v[76] = w[63];
    // Voices: the earlier voice mode combined unison and legato.
    v[77] = w[64];
    const int32_t voiceMode = quantize(w[65], 4);
    v[78] = onOff(voiceMode == 1 || voiceMode == 3);
    v[79] = onOff(voiceMode >= 2);
    v[80] = 0.02f;  // voice detune
    v[81] = w[67];
    v[82] = w[68];
    // The eight routes start empty: depth at the middle, nothing assigned.
    for (int r = 0; r < 8; ++r) {
        v[83 + r] = 0.5f;
        v[91 + r] = 0.0f;
        v[99 + r] = indexToNormalized(0, 138);
        v[107 + r] = indexToNormalized(0, 137);
        v[115 + r] = indexToNormalized(0, 26);
    }
    v[123] = w[66];
    v[124] = indexToNormalized(2, 25);  // 2 semitones
    v[125] = w[69];
    // 126..143 reserved: 0

    std::memcpy(result.name, source.name, sizeof result.name);
    std::memcpy(result.value, v, sizeof result.value);
}
