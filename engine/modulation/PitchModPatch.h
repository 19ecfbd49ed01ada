#pragma once

#include "engine/modulation/LagCoefficient.h"
#include "engine/modulation/PitchBendSource.h"
#include "engine/modulation/RandomDrift.h"
#include "engine/modulation/SummingLag.h"

// Each voice's pitch offset in semitones: pitch bend x range / 8192 + master
// tune, plus the voice's random drift, through a 0.05 s lag.
class PitchModPatch {
public:
    static constexpr float lagTime = 0.05f;

    explicit PitchModPatch(SynthContext* context);
    ~PitchModPatch();

    PitchModPatch(const PitchModPatch&) = delete;
    PitchModPatch& operator=(const PitchModPatch&) = delete;

    void setBendRange(float semitones);
    void setMasterTune(float semitones);
    void setDriftAmount(float amount);
    SummingLagHolder* getOutput() { return &sum; }

private:
    PitchBendHolder bend;
    RandomDriftHolder drift;
    LagCoefficientHolder coefficient;
    SummingLagHolder sum;
};
