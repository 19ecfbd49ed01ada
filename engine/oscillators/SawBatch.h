#pragma once

#include "engine/framework/Module.h"

// A corrected high-quality saw block prepared for a batch (see
// Module::prepareUpdate): where it goes, its phase and its step.
struct SawJob {
    float* out;
    float* phase;
    float step;
    int count;
};

// The batch render of prepared saws (SawOscHigh, and SawOscHighFm while it
// plays unmodulated), two blocks to a loop so that their phase chains
// overlap. The mixer prepares its two oscillators and runs them together.
void renderSawBatch(Module* const* modules, int count);
