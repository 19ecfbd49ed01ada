#pragma once

#include "engine/modulation/VelocityCurveSource.h"

// The amplifier's per-voice velocity gain: a straight line from
// level x (1 - sens) at velocity 0 to level x (1 + sens) at velocity 127.
// A velocity byte above 127 reads the last entry (the source limits its
// index), never past the curve.
class AmpVelocityCurveHolder : public VelocityCurveHolder {
public:
    explicit AmpVelocityCurveHolder(SynthContext* context);

    // Keeps the level.
    void setSens(float sens);
    void setLevelAndSens(float level, float sens);

    float level() const { return curveLevel; }
    float sens() const { return curveSens; }

private:
    float curveLevel = 1.0f;
    float curveSens = 1.0f;
};
