#include "plugin/ParameterDisplaySet.h"

#include <iterator>

#include "plugin/parameters/ParameterTable.h"
#include "plugin/parameters/ValueNameLists.h"

namespace {

using Param::Format;

// The option count of a name list: the one its parameters share.
template <Format format>
constexpr int32_t shared() {
    constexpr int32_t choices = Param::choicesOf(format);
    static_assert(choices > 0, "the parameters shown by one name list have one option count");
    return choices;
}

}  // namespace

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
      onOffNames(&kOnOffNames, shared<Format::OnOffNames>()),
      bypassNames(&kBypassNames, shared<Format::BypassNames>()),
      waveformNames(&kWaveformNames, shared<Format::WaveformNames>()),
      pitchNote(&semitoneScale),
      tuneCent(&bipolarScale),
      osc1ConnectionNames(&kOscillatorConnectionNames, shared<Format::Osc1ConnectionNames>()),
      osc2ConnectionNames(&kOscillatorConnectionNames, shared<Format::Osc2ConnectionNames>()),
      noiseColorPercent(&unitScale),
      filterTypeNames(&kFilterTypeNames, shared<Format::FilterTypeNames>()),
      saturationPercent(&saturationScale, false),
      saturationCurveNames(&kSaturationCurveNames, shared<Format::SaturationCurveNames>()),
      cutoffHz(&cutoffNoteScale),
      filterConnectionNames(&kFilterConnectionNames, shared<Format::FilterConnectionNames>()),
      amplifierConnectionNames(&kAmplifierConnectionNames,
                               shared<Format::AmplifierConnectionNames>()),
      attackSeconds(&attackTimeScale, " sec"),
      attackCurveNames(&kAttackCurveNames, shared<Format::AttackCurveNames>()),
      decaySeconds(&decayTimeScale, " sec"),
      decayCurveNames(&kDecayCurveNames, shared<Format::DecayCurveNames>()),
      lfoWaveformNames(&kLfoWaveformNames, shared<Format::LfoWaveformNames>()),
      feedbackConnectionNames(&kFeedbackConnectionNames, shared<Format::FeedbackConnectionNames>()),
      overdrivePercent(&overdriveScale, false),
      cutFrequencyHz(&cutFrequencyScale, " Hz"),
      modSpeedHz(&lfoRateScale, " Hz"),
      voiceCount(),
      voiceDetuneCent(&unitScale),
      portamentoSeconds(&portamentoScale),
      modSourceNames(&kModulationSourceNames, shared<Format::ModSourceNames>()),
      modSensSourceNames(&kModulationSourceNames, shared<Format::ModSensSourceNames>()),
      modDestinationNames(&kModulationDestinationNames, shared<Format::ModDestinationNames>()),
      bendRangeNames(&kBendRangeNames, shared<Format::BendRangeNames>()),
      midiChannelNames(&kMidiChannelNames, shared<Format::MidiChannelNames>()),
      controllerNames(&kControllerNames, shared<Format::ControllerNames>()),
      mappedParameter() {}

void ParameterDisplaySet::fillFormatterTable(ValueFormatter** table, ValueFormatter* lfo1Mode,
                                             ValueFormatter* lfo2Mode, ValueFormatter* lfo1Speed,
                                             ValueFormatter* lfo2Speed,
                                             ValueFormatter* delayTempoSync,
                                             ValueFormatter* delayTime) {
    const auto formatterOf = [&](Format format) -> ValueFormatter* {
        switch (format) {
            case Format::Reserved:
                return &reserved;
            case Format::UnitPercent:
                return &unitPercent;
            case Format::DoublePercent:
                return &doublePercent;
            case Format::BipolarPercent:
                return &bipolarPercent;
            case Format::DepthPercent:
                return &depthPercent;
            case Format::LevelPercent:
                return &levelPercent;
            case Format::OnOffNames:
                return &onOffNames;
            case Format::BypassNames:
                return &bypassNames;
            case Format::WaveformNames:
                return &waveformNames;
            case Format::PitchNote:
                return &pitchNote;
            case Format::TuneCent:
                return &tuneCent;
            case Format::Osc1ConnectionNames:
                return &osc1ConnectionNames;
            case Format::Osc2ConnectionNames:
                return &osc2ConnectionNames;
            case Format::NoiseColorPercent:
                return &noiseColorPercent;
            case Format::FilterTypeNames:
                return &filterTypeNames;
            case Format::SaturationPercent:
                return &saturationPercent;
            case Format::SaturationCurveNames:
                return &saturationCurveNames;
            case Format::CutoffHz:
                return &cutoffHz;
            case Format::FilterConnectionNames:
                return &filterConnectionNames;
            case Format::AmplifierConnectionNames:
                return &amplifierConnectionNames;
            case Format::AttackSeconds:
                return &attackSeconds;
            case Format::AttackCurveNames:
                return &attackCurveNames;
            case Format::DecaySeconds:
                return &decaySeconds;
            case Format::DecayCurveNames:
                return &decayCurveNames;
            case Format::LfoWaveformNames:
                return &lfoWaveformNames;
            case Format::FeedbackConnectionNames:
                return &feedbackConnectionNames;
            case Format::OverdrivePercent:
                return &overdrivePercent;
            case Format::CutFrequencyHz:
                return &cutFrequencyHz;
            case Format::ModSpeedHz:
                return &modSpeedHz;
            case Format::VoiceCount:
                return &voiceCount;
            case Format::VoiceDetuneCent:
                return &voiceDetuneCent;
            case Format::PortamentoSeconds:
                return &portamentoSeconds;
            case Format::ModSourceNames:
                return &modSourceNames;
            case Format::ModSensSourceNames:
                return &modSensSourceNames;
            case Format::ModDestinationNames:
                return &modDestinationNames;
            case Format::BendRangeNames:
                return &bendRangeNames;
            case Format::MidiChannelNames:
                return &midiChannelNames;
            case Format::ControllerNames:
                return &controllerNames;
            case Format::MappedParameter:
                return &mappedParameter;
            case Format::Lfo1Mode:
                return lfo1Mode;
            case Format::Lfo2Mode:
                return lfo2Mode;
            case Format::Lfo1Speed:
                return lfo1Speed;
            case Format::Lfo2Speed:
                return lfo2Speed;
            case Format::DelayTempoSync:
                return delayTempoSync;
            case Format::DelayTime:
                return delayTime;
        }
        return &reserved;
    };
    for (const Param::Description& parameter : Param::kDescriptions) {
        table[parameter.id] = formatterOf(parameter.format);
    }
}
