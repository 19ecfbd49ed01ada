/*
 * Turns a level and a sensitivity into the two end points of the velocity line.
 */
#include "engine/voice/AmpVelocityCurveHolder.h"

AmpVelocityCurveHolder::AmpVelocityCurveHolder(SynthContext* context)
    : VelocityCurveHolder(context) {
    setLevelAndSens(curveLevel, curveSens);
}

void AmpVelocityCurveHolder::setSens(float sens) { setLevelAndSens(curveLevel, sens); }

void AmpVelocityCurveHolder::setLevelAndSens(float level, float sens) {
    curveLevel = level;
    curveSens = sens;
    // Level 1 and sensitivity 0.5 give 0.5 to 1.5; velocity's midpoint stays at the level.
    setRange(level - level * sens, level * sens + level);
}
