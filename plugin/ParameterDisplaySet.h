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

// The value scales and display formatters of the parameters, held by value
// in construction order (formatters point at the scales above them). The
// parameter setters map values through the scales, five exponential scales
// are lent to the engine, and the formatters give the parameters' texts.
// Not copyable: the formatters point into the set itself.
class ParameterDisplaySet {
public:
    ParameterDisplaySet();
    ParameterDisplaySet(const ParameterDisplaySet&) = delete;
    ParameterDisplaySet& operator=(const ParameterDisplaySet&) = delete;

    // The engine's scales: A envelope attack, B envelope decay and release,
    // C LFO rates, D filter saturation level, E free delay time.
    const ExponentialScale* getEnvelopeAttackScale() const { return &attackTimeScale; }
    const ExponentialScale* getEnvelopeDecayScale() const { return &decayTimeScale; }
    const ExponentialScale* getLfoRateScale() const { return &lfoRateScale; }
    const ExponentialScale* getSaturationScale() const { return &saturationScale; }
    const ExponentialScale* getDelayTimeScale() const { return &delayTimeScale; }

    // The formatter of each of the 176 parameters: entries of this set, and
    // the six tempo-aware formatters the plug-in owns for 58, 62 (LFO modes),
    // 59, 63 (LFO speeds), 66 (delay tempo sync) and 68 (delay time).
    void fillFormatterTable(ValueFormatter** table, ValueFormatter* lfo1Mode,
                            ValueFormatter* lfo2Mode, ValueFormatter* lfo1Speed,
                            ValueFormatter* lfo2Speed, ValueFormatter* delayTempoSync,
                            ValueFormatter* delayTime);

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

    // Formatters, with the parameters they serve.
    ReservedFormatter reserved;                     // 126..143
    PercentFormatter unitPercent;                   // value as is, 0..100 %
    PercentFormatter doublePercent;                 // 5, 17, 35
    PercentFormatter bipolarPercent;                // 70
    SignificantPercentFormatter depthPercent;       // bipolar square depths
    PercentFormatter levelPercent;                  // 24..27, 82
    NameListFormatter onOffNames;                   // 1, 78, 79
    NameListFormatter bypassNames;                  // 29, 65
    NameListFormatter waveformNames;                // 0, 12
    NoteFormatter pitchNote;                        // 3, 15
    CentFormatter tuneCent;                         // 4, 16, 123
    NameListFormatter osc1ConnectionNames;          // 6, 9 (16 choices)
    NameListFormatter osc2ConnectionNames;          // 18, 21 (32 choices)
    FilteredPercentFormatter noiseColorPercent;     // 28
    NameListFormatter filterTypeNames;              // 30
    SignificantPercentFormatter saturationPercent;  // 31
    NameListFormatter saturationCurveNames;         // 32
    CutoffFormatter cutoffHz;                       // 33
    NameListFormatter filterConnectionNames;        // 36, 39
    NameListFormatter amplifierConnectionNames;     // 42
    NumericParamDisplay attackSeconds;              // 45, 51
    NameListFormatter attackCurveNames;             // 46, 52
    NumericParamDisplay decaySeconds;               // 47, 50, 53, 56
    NameListFormatter decayCurveNames;              // 48, 54
    NameListFormatter lfoWaveformNames;             // 57, 61
    NameListFormatter feedbackConnectionNames;      // 71
    SignificantPercentFormatter overdrivePercent;   // 72
    NumericParamDisplay cutFrequencyHz;             // 73, 74
    NumericParamDisplay modSpeedHz;                 // 75
    VoiceCountFormatter voiceCount;                 // 77
    DetuneCentFormatter voiceDetuneCent;            // 80
    PortamentoFormatter portamentoSeconds;          // 81
    NameListFormatter modSourceNames;               // 99..106 (138 choices)
    NameListFormatter modSensSourceNames;           // 107..114 (137 choices)
    NameListFormatter modDestinationNames;          // 115..122
    NameListFormatter bendRangeNames;               // 124
    NameListFormatter midiChannelNames;             // 125
    NameListFormatter controllerNames;              // 144..159
    MappedParameterFormatter mappedParameter;       // 160..175
};
