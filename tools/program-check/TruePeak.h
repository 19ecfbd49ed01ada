#pragma once

// The true peak of a signal as true-peak meters read it: the largest
// magnitude of the signal oversampled four times, so a peak that falls
// between two samples counts too. The points between the samples come from a
// polyphase windowed-sinc interpolator (16 taps per phase, Blackman window,
// each phase scaled to unity gain at DC); the samples themselves pass
// unchanged, so the true peak is never below the sample peak.

#include <vector>

// Linear amplitude; the signal is taken as silent before and after its
// samples. Infinity when a sample is NaN or infinite.
double truePeak(const std::vector<float>& samples);
