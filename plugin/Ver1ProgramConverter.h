#pragma once

#include "engine/framework/ValueScale.h"
#include "plugin/PresetFileFormat.h"
#include "plugin/ProgramRecord.h"

class ParameterDisplaySet;

// Turns a program of the earlier 70-value parameter set (major-1 files) into
// a current ProgramRecord: choice lists re-ordered, combined choices split,
// continuous values moved from the earlier value curves onto the current
// scales, and fixed values for the parameters the earlier set did not have.
// It cannot fail: the reader has checked the name and that every value lies
// in 0..1, and each re-scaled value is limited to 0..1.
class Ver1ProgramConverter {
public:
    // The current scales the earlier values are moved onto; the plug-in's
    // display set holds them. Not owned; they must outlive the converter.
    struct TargetScales {
        const ExponentialScale* saturation;    // 0.1..4
        const LinearScale* cutoffNote;         // note 24..152
        const ExponentialScale* attackTime;    // 0.002..20 s
        const ExponentialScale* decayTime;     // 0.004..40 s
        const ExponentialScale* lfoRate;       // 0.02..50 Hz
        const ExponentialScale* delayTime;     // 0.001..1 s
        const ExponentialScale* overdrive;     // 0.01..10
        const ExponentialScale* cutFrequency;  // 20..22000 Hz
    };

    explicit Ver1ProgramConverter(const TargetScales& targets);
    explicit Ver1ProgramConverter(const ParameterDisplaySet& displaySet);

    // The name is copied unchanged (all 32 bytes); the 144 values follow the
    // conversion table. The 8 spare bytes are not read.
    void convert(const Ver1ProgramRecord& source, ProgramRecord& result) const;

private:
    float linear(float w, const LinearScale& earlier, const LinearScale& current) const;
    float curve(float w, const CurveScale& earlier, const LinearScale& current,
                float factor = 1.0f) const;
    void convertFilter(const float* w, float* v) const;
    void convertLfo(float choice, float speed, float* v) const;

    TargetScales targets;
    // The earlier value curves (value at 0, value at 1, curvature).
    CurveScale earlierSaturation{0.1f, 4.0f, 4.0f};
    LinearScale earlierCutoffNote{24.0f, 136.0f};
    CurveScale earlierAttackTime{0.005f, 16.0f, 5.0f};
    CurveScale earlierDecayTime{0.02f, 16.0f, 5.0f};
    CurveScale earlierLfoRate{0.05f, 20.0f, 5.0f};
    CurveScale earlierDelayTime{0.001f, 1.0f, 5.0f};
    CurveScale earlierOverdrive{0.01f, 10.0f, 4.0f};
    CurveScale earlierCutFrequency{20.0f, 22000.0f, 5.0f};
};
