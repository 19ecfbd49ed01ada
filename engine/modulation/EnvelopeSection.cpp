/*
 * Wires one envelope section: each parameter constant is summed with its route, mapped to seconds
 * or a level, and fed with gate and trigger into the per-voice envelopes. The setters only change
 * constants or curves; the links made in the constructor stay until the destructor.
 */
#include "engine/modulation/EnvelopeSection.h"

EnvelopeSection::EnvelopeSection(SynthContext* context, ModuleHolder* gate, ModuleHolder* trigger,
                                 ModuleHolder* attackRoute, ModuleHolder* decayRoute,
                                 ModuleHolder* sustainRoute, ModuleHolder* releaseRoute,
                                 const ExponentialScale* attackRange,
                                 const ExponentialScale* decayReleaseRange)
    : attack(context),
      decay(context),
      sustain(context),
      release(context),
      attackTime(context),
      decayTime(context),
      sustainLevel(context),
      releaseTime(context),
      envelopes(context) {
    // Normalised defaults: with the ranges 0.002..20 s and 0.004..40 s and no modulation, they
    // give about 5 ms attack, 0.4 s decay and 10 ms release.
    attack.setValue(0.1f);
    decay.setValue(0.5f);
    sustain.setValue(0.5f);
    release.setValue(0.1f);

    attackTime.setInputSources2(&attack, attackRoute);
    decayTime.setInputSources2(&decay, decayRoute);
    sustainLevel.setInputSources2(&sustain, sustainRoute);
    releaseTime.setInputSources2(&release, releaseRoute);
    envelopes.setInputSources6(gate, trigger, &attackTime, &decayTime, &sustainLevel, &releaseTime);

    attackTime.setRange(attackRange);
    decayTime.setRange(decayReleaseRange);
    releaseTime.setRange(decayReleaseRange);

    // The release curve has no setter here, so this is its one assignment; index 1 then selects
    // 0.0 for the attack and -4.0 for the decay.
    envelopes.setReleaseCurve(releaseCurve);
    setAttackCurve(defaultCurveIndex);
    setDecayCurve(defaultCurveIndex);
}

EnvelopeSection::~EnvelopeSection() {
    // Input 1 is the route, which this section does not own; input 0 is a member constant.
    attackTime.setInputSource1(nullptr);
    decayTime.setInputSource1(nullptr);
    releaseTime.setInputSource1(nullptr);
    sustainLevel.setInputSource1(nullptr);
}

void EnvelopeSection::setAttackTime(float value) { attack.setValue(value); }

void EnvelopeSection::setDecayTime(float value) { decay.setValue(value); }

void EnvelopeSection::setSustainLevel(float value) { sustain.setValue(value); }

void EnvelopeSection::setReleaseTime(float value) { release.setValue(value); }

void EnvelopeSection::setAttackCurve(int index) {
    attackCurveIndex = index;
    // The check guards the table read: index 2 selects 3.0, while index 3 leaves the previous
    // curvature in force.
    if (index >= 0 && index < curveCount) envelopes.setAttackCurve(attackCurves[index]);
}

void EnvelopeSection::setDecayCurve(int index) {
    decayCurveIndex = index;
    if (index >= 0 && index < curveCount) envelopes.setDecayCurve(decayCurves[index]);
}
