#pragma once

#include "engine/modulation/OffsetModule.h"

// A delay time in seconds: the base time (the offset) plus the modulation
// LFO on input 0, which is exactly what an OffsetModule computes.
using DelayTimeSum = OffsetModule;
