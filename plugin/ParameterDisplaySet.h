#pragma once

#include "engine/framework/ValueScale.h"
#include "plugin/CountFormatter.h"
#include "plugin/CutoffFormatter.h"
#include "plugin/MappedParameterFormatter.h"
#include "plugin/NameListFormatter.h"
#include "plugin/NoteFormatter.h"
#include "plugin/NumericParamDisplay.h"
#include "plugin/PercentFormatter.h"
#include "plugin/PortamentoFormatter.h"
#include "plugin/ReservedFormatter.h"
#include "plugin/parameters/ParameterDescription.h"

// The value scales and display formatters of the parameters, held by value
// in construction order (formatters point at the scales above them): one
// object per Param::Scale and per Param::Format of the parameter description,
// which binds them to the parameters. The parameter setters map values
// through the scales, five exponential scales are lent to the engine, and the
// formatters give the parameters' texts.
// Not copyable: the formatters point into the set itself.
class ParameterDisplaySet {
public:
    ParameterDisplaySet();
    ParameterDisplaySet(const ParameterDisplaySet&) = delete;
    ParameterDisplaySet& operator=(const ParameterDisplaySet&) = delete;

    // The scales the engine maps through: envelope attack, envelope decay and
    // release, LFO rates, filter saturation level, free delay time.
    const ExponentialScale* getEnvelopeAttackScale() const { return &attackTimeScale; }
    const ExponentialScale* getEnvelopeDecayScale() const { return &decayTimeScale; }
    const ExponentialScale* getLfoRateScale() const { return &lfoRateScale; }
    const ExponentialScale* getSaturationScale() const { return &saturationScale; }
    const ExponentialScale* getDelayTimeScale() const { return &delayTimeScale; }

    // The formatter of each of the 176 parameters, by its described format:
    // entries of this set, and the six tempo-aware formatters the plug-in
    // owns (LFO modes and speeds, delay tempo sync and delay time).
    void fillFormatterTable(ValueFormatter** table, ValueFormatter* lfo1Mode,
                            ValueFormatter* lfo2Mode, ValueFormatter* lfo1Speed,
                            ValueFormatter* lfo2Speed, ValueFormatter* delayTempoSync,
                            ValueFormatter* delayTime);

    // The scale object of a described scale, with its own type (None has no
    // object).
    template <Param::Scale id>
    const auto& scaleOf() const {
        using enum Param::Scale;
        static_assert(id != None, "a parameter without a scale maps nothing");
        if constexpr (id == Unit)
            return unitScale;
        else if constexpr (id == Double)
            return doubleScale;
        else if constexpr (id == Bipolar)
            return bipolarScale;
        else if constexpr (id == BipolarSquare)
            return bipolarSquareScale;
        else if constexpr (id == LevelCurve)
            return levelCurveScale;
        else if constexpr (id == CutFrequency)
            return cutFrequencyScale;
        else if constexpr (id == Semitone)
            return semitoneScale;
        else if constexpr (id == NoiseColor)
            return noiseColorScale;
        else if constexpr (id == Saturation)
            return saturationScale;
        else if constexpr (id == CutoffNote)
            return cutoffNoteScale;
        else if constexpr (id == AttackTime)
            return attackTimeScale;
        else if constexpr (id == DecayTime)
            return decayTimeScale;
        else if constexpr (id == LfoRate)
            return lfoRateScale;
        else if constexpr (id == DelayTime)
            return delayTimeScale;
        else if constexpr (id == Overdrive)
            return overdriveScale;
        else
            return portamentoScale;
    }

    // Scales.
    const LinearScale unitScale;     // 0..1
    const LinearScale doubleScale;   // 0..2
    const LinearScale bipolarScale;  // -1..1
    const BipolarSquareScale bipolarSquareScale;
    const CurveScale levelCurveScale;          // 0..2, curvature 2
    const ExponentialScale cutFrequencyScale;  // 20..22000 Hz
    const SemitoneScale semitoneScale;         // -48..48
    const LinearScale noiseColorScale;         // note 136..69
    const ExponentialScale saturationScale;    // 0.1..4
    const LinearScale cutoffNoteScale;         // note 24..152
    const ExponentialScale attackTimeScale;    // 0.002..20 s
    const ExponentialScale decayTimeScale;     // 0.004..40 s
    const ExponentialScale lfoRateScale;       // 0.02..50 Hz
    const ExponentialScale delayTimeScale;     // 0.001..1 s
    const ExponentialScale overdriveScale;     // 0.01..10
    const CurveScale portamentoScale;          // -0.01..16 s, curvature 5

    // Formatters, one per Param::Format (the tempo-aware ones aside).
    ReservedFormatter reserved;
    PercentFormatter unitPercent;
    PercentFormatter doublePercent;
    PercentFormatter bipolarPercent;
    SignificantPercentFormatter depthPercent;
    PercentFormatter levelPercent;
    NameListFormatter onOffNames;
    NameListFormatter bypassNames;
    NameListFormatter waveformNames;
    NoteFormatter pitchNote;
    CentFormatter tuneCent;
    NameListFormatter osc1ConnectionNames;
    NameListFormatter osc2ConnectionNames;
    FilteredPercentFormatter noiseColorPercent;
    NameListFormatter filterTypeNames;
    SignificantPercentFormatter saturationPercent;
    NameListFormatter saturationCurveNames;
    CutoffFormatter cutoffHz;
    NameListFormatter filterConnectionNames;
    NameListFormatter amplifierConnectionNames;
    NumericParamDisplay attackSeconds;
    NameListFormatter attackCurveNames;
    NumericParamDisplay decaySeconds;
    NameListFormatter decayCurveNames;
    NameListFormatter lfoWaveformNames;
    NameListFormatter feedbackConnectionNames;
    SignificantPercentFormatter overdrivePercent;
    NumericParamDisplay cutFrequencyHz;
    NumericParamDisplay modSpeedHz;
    VoiceCountFormatter voiceCount;
    DetuneCentFormatter voiceDetuneCent;
    PortamentoFormatter portamentoSeconds;
    NameListFormatter modSourceNames;
    NameListFormatter modSensSourceNames;
    NameListFormatter modDestinationNames;
    NameListFormatter bendRangeNames;
    NameListFormatter midiChannelNames;
    NameListFormatter controllerNames;
    MappedParameterFormatter mappedParameter;
};
