#pragma once

// The sample loops that run several 24 dB filters (lowpass or highpass) side
// by side, one filter to a vector lane in double precision. Every lane does
// exactly the operations of Lowpass24Filter::render, in the same order, so a
// filter renders the same bits in a group as alone.
//
// Two loops: four filters, two to a 128-bit register (SSE2, every x86-64),
// and eight filters, four to a 256-bit register (AVX, where the CPU has it).
// Each runs two registers side by side so that two independent feedback
// chains overlap.

#if defined(__SSE2__)

// A group's filters, one entry per lane: the coefficients g, a1, a2, b1, b2
// and their increments per sample, the four states, the clipper's knee
// fraction, the saturation level and its increment.
template <int lanes>
struct FilterLanes {
    alignas(32) double c[5][lanes];
    alignas(32) double d[5][lanes];
    alignas(32) double s[4][lanes];
    alignas(32) double fraction[lanes];
    alignas(32) float level[lanes];
    alignas(32) float levelStep[lanes];
};

// What moves across the block (the loops are looked up in this order): a
// steady level gives the same knee in every sample, taken once.
enum class LaneRamps { coefficientsAndLevel, levelOnly, none };

// The sample loops; `in` and `out` hold the lanes interleaved by sample
// (lanes floats a sample). The states are updated in place.
void runFourLanes(bool lowpass, LaneRamps ramps, const float* in, float* out, int n,
                  FilterLanes<4>& lanes);
// Only where cpuHasEightLanes() says so.
void runEightLanes(bool lowpass, LaneRamps ramps, const float* in, float* out, int n,
                   FilterLanes<8>& lanes);

// Whether the CPU (and the system) runs the eight-lane loop. It asks the
// CPU each time: callers keep the answer.
bool cpuHasEightLanes();

// dest[lanes * i + j] = sources[j][i] for n samples (a multiple of 4) of
// `lanes` (4 or 8) filters, and back.
void interleaveLanes(const float* const* sources, int lanes, int n, float* dest);
void deinterleaveLanes(const float* source, int lanes, int n, float* const* dests);

#endif
