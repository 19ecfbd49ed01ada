#include "plugin/ParameterDisplaySet.h"

#include <iterator>

#include "plugin/ValueNameLists.h"
#include "plugin/parameters/ParameterTable.h"

ParameterDisplaySet::ParameterDisplaySet()
    : unitScale(0.0f, 1.0f),
      doubleScale(0.0f, 2.0f),
      bipolarScale(-1.0f, 1.0f),
      bipolarSquareScale(),
      levelCurveScale(0.0f, 2.0f, 2.0f),
      cutFrequencyScale(20.0f, 22000.0f),
      semitoneScale(),
      noiseColorScale(136.0f, 69.0f),
      saturationScale(0.1f, 4.0f),
      cutoffNoteScale(24.0f, 152.0f),
      attackTimeScale(0.002f, 20.0f),
      decayTimeScale(0.004f, 40.0f),
      lfoRateScale(0.02f, 50.0f),
      delayTimeScale(0.001f, 1.0f),
      overdriveScale(0.01f, 10.0f),
      portamentoScale(-0.01f, 16.0f, 5.0f),
      reserved(),
      unitPercent(&unitScale, false),
      doublePercent(&doubleScale, false),
      bipolarPercent(&bipolarScale, true),
      depthPercent(&bipolarSquareScale, true),
      levelPercent(&levelCurveScale, false),
      onOffNames(&kOnOffNames, 2),
      bypassNames(&kBypassNames, 2),
      waveformNames(&kWaveformNames, 12),
      pitchNote(&semitoneScale),
      tuneCent(&bipolarScale),
      osc1ConnectionNames(&kOscillatorConnectionNames, 16),
      osc2ConnectionNames(&kOscillatorConnectionNames, 32),
      noiseColorPercent(&unitScale),
      filterTypeNames(&kFilterTypeNames, 16),
      saturationPercent(&saturationScale, false),
      saturationCurveNames(&kSaturationCurveNames, 3),
      cutoffHz(&cutoffNoteScale),
      filterConnectionNames(&kFilterConnectionNames, 16),
      amplifierConnectionNames(&kAmplifierConnectionNames, 4),
      attackSeconds(&attackTimeScale, " sec"),
      attackCurveNames(&kAttackCurveNames, 3),
      decaySeconds(&decayTimeScale, " sec"),
      decayCurveNames(&kDecayCurveNames, 3),
      lfoWaveformNames(&kLfoWaveformNames, 64),
      feedbackConnectionNames(&kFeedbackConnectionNames, 2),
      overdrivePercent(&overdriveScale, false),
      cutFrequencyHz(&cutFrequencyScale, " Hz"),
      modSpeedHz(&lfoRateScale, " Hz"),
      voiceCount(),
      voiceDetuneCent(&unitScale),
      portamentoSeconds(&portamentoScale),
      modSourceNames(&kModulationSourceNames, 138),
      modSensSourceNames(&kModulationSourceNames, 137),
      modDestinationNames(&kModulationDestinationNames, 26),
      bendRangeNames(&kBendRangeNames, 25),
      midiChannelNames(&kMidiChannelNames, 17),
      controllerNames(&kControllerNames, 129),
      mappedParameter() {}

void ParameterDisplaySet::fillFormatterTable(ValueFormatter** table, ValueFormatter* lfo1Mode,
                                             ValueFormatter* lfo2Mode, ValueFormatter* lfo1Speed,
                                             ValueFormatter* lfo2Speed,
                                             ValueFormatter* delayTempoSync,
                                             ValueFormatter* delayTime) {
    // Parameters 0..82 one by one; the runs after them in loops.
    ValueFormatter* const byIndex[] = {
        &waveformNames,             // 0 OSC1 Waveform
        &onOffNames,                // 1 OSC1 Sync
        &unitPercent,               // 2 OSC1 Pulse Width
        &pitchNote,                 // 3 OSC1 Pitch
        &tuneCent,                  // 4 OSC1 Detune
        &doublePercent,             // 5 OSC1 Key Follow
        &osc1ConnectionNames,       // 6 OSC1 Mod A Connection
        &depthPercent,              // 7 OSC1 Mod A Depth
        &unitPercent,               // 8 OSC1 Mod A Velocity Sens
        &osc1ConnectionNames,       // 9 OSC1 Mod B Connection
        &depthPercent,              // 10 OSC1 Mod B Depth
        &unitPercent,               // 11 OSC1 Mod B Velocity Sens
        &waveformNames,             // 12 OSC2 Waveform
        &unitPercent,               // 13 OSC2 FM Depth
        &unitPercent,               // 14 OSC2 Pulse Width
        &pitchNote,                 // 15 OSC2 Pitch
        &tuneCent,                  // 16 OSC2 Detune
        &doublePercent,             // 17 OSC2 Key Follow
        &osc2ConnectionNames,       // 18 OSC2 Mod A Connection
        &depthPercent,              // 19 OSC2 Mod A Depth
        &unitPercent,               // 20 OSC2 Mod A Velocity Sens
        &osc2ConnectionNames,       // 21 OSC2 Mod B Connection
        &depthPercent,              // 22 OSC2 Mod B Depth
        &unitPercent,               // 23 OSC2 Mod B Velocity Sens
        &levelPercent,              // 24 Mixer OSC1 Level
        &levelPercent,              // 25 Mixer OSC2 Level
        &levelPercent,              // 26 Mixer RingMod Level
        &levelPercent,              // 27 Mixer Noise Level
        &noiseColorPercent,         // 28 Noise Color
        &bypassNames,               // 29 Filter On/Bypass
        &filterTypeNames,           // 30 Filter Type
        &saturationPercent,         // 31 Filter Saturation Level
        &saturationCurveNames,      // 32 Filter Saturation Curve
        &cutoffHz,                  // 33 Filter Cutoff Frequency
        &unitPercent,               // 34 Filter Resonance
        &doublePercent,             // 35 Filter Key Follow
        &filterConnectionNames,     // 36 Filter Mod A Connection
        &depthPercent,              // 37 Filter Mod A Depth
        &unitPercent,               // 38 Filter Mod A Velocity Sens
        &filterConnectionNames,     // 39 Filter Mod B Connection
        &depthPercent,              // 40 Filter Mod B Depth
        &unitPercent,               // 41 Filter Mod B Velocity Sens
        &amplifierConnectionNames,  // 42 Amplifier Mod Connection
        &depthPercent,              // 43 Amplifier LFO Depth
        &unitPercent,               // 44 Amplifier Velocity Sens
        &attackSeconds,             // 45 ENV1 Attack Time
        &attackCurveNames,          // 46 ENV1 Attack Curve
        &decaySeconds,              // 47 ENV1 Decay Time
        &decayCurveNames,           // 48 ENV1 Decay Curve
        &unitPercent,               // 49 ENV1 Sustain Level
        &decaySeconds,              // 50 ENV1 Release Time
        &attackSeconds,             // 51 ENV2 Attack Time
        &attackCurveNames,          // 52 ENV2 Attack Curve
        &decaySeconds,              // 53 ENV2 Decay Time
        &decayCurveNames,           // 54 ENV2 Decay Curve
        &unitPercent,               // 55 ENV2 Sustain Level
        &decaySeconds,              // 56 ENV2 Release Time
        &lfoWaveformNames,          // 57 LFO1 Waveform
        lfo1Mode,                   // 58 LFO1 Mode
        lfo1Speed,                  // 59 LFO1 Speed
        &unitPercent,               // 60 LFO1 Phase
        &lfoWaveformNames,          // 61 LFO2 Waveform
        lfo2Mode,                   // 62 LFO2 Mode
        lfo2Speed,                  // 63 LFO2 Speed
        &unitPercent,               // 64 LFO2 Phase
        &bypassNames,               // 65 Effect On/Bypass
        delayTempoSync,             // 66 Delay Time Tempo Sync
        &unitPercent,               // 67 Effect Mix Level
        delayTime,                  // 68 Effect Delay Time
        &unitPercent,               // 69 Effect L/R Diffusion
        &bipolarPercent,            // 70 Effect Delay Feedback
        &feedbackConnectionNames,   // 71 Effect Feedback Connection
        &overdrivePercent,          // 72 Effect Overdrive
        &cutFrequencyHz,            // 73 Effect Low Cut Filter
        &cutFrequencyHz,            // 74 Effect High Cut Filter
        &modSpeedHz,                // 75 Effect Mod Speed
        &unitPercent,               // 76 Effect Mod Depth
        &voiceCount,                // 77 Number of Voices
        &onOffNames,                // 78 Unison
        &onOffNames,                // 79 Legato
        &voiceDetuneCent,           // 80 Voice Detune
        &portamentoSeconds,         // 81 Portamento
        &levelPercent,              // 82 Output Volume
    };
    constexpr int32_t kFirstRouteParameter = 83;
    constexpr int32_t kRouteCount = 8;
    static_assert(std::size(byIndex) == kFirstRouteParameter);
    for (int32_t index = 0; index < kFirstRouteParameter; ++index) table[index] = byIndex[index];
    for (int32_t route = 0; route < kRouteCount; ++route) {
        table[83 + route] = &depthPercent;
        table[91 + route] = &unitPercent;
        table[99 + route] = &modSourceNames;
        table[107 + route] = &modSensSourceNames;
        table[115 + route] = &modDestinationNames;
    }
    table[123] = &tuneCent;
    table[124] = &bendRangeNames;
    table[125] = &midiChannelNames;
    for (int32_t index = kFirstReservedParameter; index < kFirstControlSlotParameter; ++index) {
        table[index] = &reserved;
    }
    for (int32_t index = kFirstControlSlotParameter; index < kFirstParameterSlotParameter;
         ++index) {
        table[index] = &controllerNames;
    }
    for (int32_t index = kFirstParameterSlotParameter; index < kParameterCount; ++index) {
        table[index] = &mappedParameter;
    }
}
