#pragma once

#include "engine/oscillators/ResidualTable.h"

// The windowed difference between a band-limited unit step and the ideal step,
// by distance from the step. The high-quality saw and pulse add it around
// each jump of their naive waveform.
class StepResidualTable : public ResidualTable<StepResidualTable> {
public:
    // The rule at t samples after the step.
    static double exactValue(double t);
};
