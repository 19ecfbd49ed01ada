#pragma once

#include "engine/oscillators/ResidualTable.h"

// The windowed difference between a band-limited unit ramp (a slope change of
// +1 per sample) and the ideal ramp, by distance from the corner, the same
// on both sides of the corner. The high-quality triangle adds it around each
// corner.
class RampResidualTable : public ResidualTable<RampResidualTable> {
public:
    // The rule at t samples from the corner.
    static double exactValue(double t);
};
