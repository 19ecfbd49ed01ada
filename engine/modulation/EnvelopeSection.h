#pragma once

#include "engine/modulation/ClampedSum.h"
#include "engine/modulation/EnvelopeGenerator.h"
#include "engine/modulation/ExpCurve.h"
#include "engine/modulation/ParameterValue.h"

class ExponentialScale;
class ModuleHolder;
class SynthContext;

// One of the two envelope sections (ENV1, ENV2). It owns the four parameter
// constants, maps each with its modulation route (a matrix destination) to
// seconds or a level, and owns one envelope generator per voice that reads
// the voice's gate and trigger.
class EnvelopeSection {
public:
    static constexpr int curveCount = 3;
    // Curvature of the attack and decay segments by curve index. The decay's
    // first option is named "1 (Linear)" but has the curvature -2, so it bends
    // slightly; the numbers are kept as they are.
    static constexpr float attackCurves[curveCount] = {-4.0f, 0.0f, 3.0f};
    static constexpr float decayCurves[curveCount] = {-2.0f, -4.0f, -6.0f};
    static constexpr float releaseCurve = -4.0f;
    static constexpr int defaultCurveIndex = 1;

    // gate and trigger are the per-voice sources; the four routes are the
    // matrix destinations for attack, decay, sustain and release; attackRange
    // maps the attack time (0.002..20 s), decayReleaseRange the decay and
    // release times (0.004..40 s).
    EnvelopeSection(SynthContext* context, ModuleHolder* gate, ModuleHolder* trigger,
                    ModuleHolder* attackRoute, ModuleHolder* decayRoute, ModuleHolder* sustainRoute,
                    ModuleHolder* releaseRoute, const ExponentialScale* attackRange,
                    const ExponentialScale* decayReleaseRange);
    // Unlinks the routes first, so the matrix's adders are left with no reader here.
    ~EnvelopeSection();

    EnvelopeSection(const EnvelopeSection&) = delete;
    EnvelopeSection& operator=(const EnvelopeSection&) = delete;

    // Normalised 0..1 parameter values.
    void setAttackTime(float value);
    void setDecayTime(float value);
    void setSustainLevel(float value);
    void setReleaseTime(float value);
    // Curve index 0..2; another index is stored and changes no curve.
    void setAttackCurve(int index);
    void setDecayCurve(int index);

    int getAttackCurve() const { return attackCurveIndex; }
    int getDecayCurve() const { return decayCurveIndex; }

    // The per-voice envelopes: the section's output.
    EnvelopeGeneratorHolder* getOutput() { return &envelopes; }

    // The mapped values, for inspection.
    const ExpCurveHolder& attackTimeHolder() const { return attackTime; }
    const ExpCurveHolder& decayTimeHolder() const { return decayTime; }
    const ClampedSumHolder& sustainLevelHolder() const { return sustainLevel; }
    const ExpCurveHolder& releaseTimeHolder() const { return releaseTime; }

private:
    ParameterValueHolder attack;
    ParameterValueHolder decay;
    ParameterValueHolder sustain;
    ParameterValueHolder release;
    ExpCurveHolder attackTime;
    ExpCurveHolder decayTime;
    ClampedSumHolder sustainLevel;
    ExpCurveHolder releaseTime;
    EnvelopeGeneratorHolder envelopes;
    int attackCurveIndex = defaultCurveIndex;
    int decayCurveIndex = defaultCurveIndex;
};
