#pragma once

// Block renders of the high-quality oscillators, shared by the free-running
// and the FM classes.
//
// The saw, triangle and pulse are band-limited in one of two ways, chosen per
// block from the number n of harmonics below half the sample rate: for few
// harmonics a wavetable holding exactly that many, for many harmonics the
// naive waveform plus the residual tables around each discontinuity. When n
// differs from the previous block's count c, the block crossfades linearly
// from the old way (or table) to the new one, sample j weighted j / B.

#include "engine/framework/FastMath.h"
#include "engine/oscillators/OscillatorRenders.h"
#include "engine/oscillators/RampResidualTable.h"
#include "engine/oscillators/SawBatch.h"
#include "engine/oscillators/SawWavetableSet.h"
#include "engine/oscillators/StepResidualTable.h"
#include "engine/oscillators/TriangleWavetableSet.h"

#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace oscHigh {

// Residual reads reach 16 samples of 256 entries.
inline constexpr float residualReach = 4096.0f;

// The phase step as the renders need it: above 0 and at most 0.5. Pitch
// control always delivers such a step; anything else (NaN included) is
// pinned into range so that no count or index can come from a non-finite or
// huge float.
inline float usableStep(float step) {
    constexpr float smallest = 1e-6f;
    if (!(step >= smallest)) return smallest;
    return step > 0.5f ? 0.5f : step;
}

// Harmonics of the fundamental below half the sample rate, in 32-bit float
// (so a step of exactly 0.5/9 gives 9).
inline int harmonicCountFor(float step) { return int(0.5f / step); }

// Table entries per unit of phase: 1/s samples per cycle, 256 per sample.
inline float residualScale(float step) { return 256.0f * (1.0f / step); }

// How a block forms its samples from the previous count c and the new n.
enum class Way { table, tableToTable, tableToCorrected, correctedToTable, corrected };

inline Way wayFor(int previousCount, int newCount, int limit) {
    const bool oldTable = previousCount <= limit;
    const bool newTable = newCount <= limit;
    if (oldTable && newTable) return newCount == previousCount ? Way::table : Way::tableToTable;
    if (oldTable) return Way::tableToCorrected;
    return newTable ? Way::correctedToTable : Way::corrected;
}

// The saw 0.5 - x: its tables, and the naive saw with the step residual at
// the wrap behind and the wrap ahead.
struct SawShape {
    static constexpr int limit = 8;
    using Table = SawWavetable;
    using Point = float;

    float scale;

    static const Table* tableFor(int count) {
        return count <= limit ? &SawWavetableSet::forHarmonics(count) : nullptr;
    }
    Point at(float x) { return x; }
    static float tableValue(const Table* table, Point x) { return table->read(x); }
    float corrected(Point x) const {
        float v = 0.5f - x;
        const float a = scale * x;
        if (a < residualReach) v = v + StepResidualTable::read(a);
        const float b = scale - a;
        if (b < residualReach) v = v - StepResidualTable::read(b);
        return v;
    }
};

// The triangle with its peak 0.5 at phase 0 and trough -0.5 at 0.5: its
// tables, and the naive triangle with the ramp residual at the two corners
// bounding the current half cycle. Each corner changes the slope by 4 s per
// sample.
struct TriangleShape {
    static constexpr int limit = 16;
    using Table = TriangleWavetable;
    using Point = float;

    float scale;
    float cornerSlope;  // 4 s

    static const Table* tableFor(int count) {
        return count <= limit ? &TriangleWavetableSet::forHarmonics(count) : nullptr;
    }
    Point at(float x) { return x; }
    static float tableValue(const Table* table, Point x) { return table->read(x); }
    float corrected(Point x) const {
        float v;
        float a;
        if (x < 0.5f) {
            v = 0.5f - 2.0f * x;
            a = scale * x;
        } else {
            v = 2.0f * x - 1.5f;
            a = scale - scale * x;
        }
        float corr = 0.0f;
        if (a < residualReach) corr = -RampResidualTable::read(a);
        const float b = scale * 0.5f - a;
        if (b < residualReach) corr = corr + RampResidualTable::read(b);
        return v + corr * cornerSlope;
    }
};

// The pulse as the difference of two saws, the second running the width
// behind the first. The width ramps before each sample.
struct PulseShape {
    static constexpr int limit = 8;
    using Table = SawWavetable;
    struct Point {
        float x;
        float x2;
    };

    float scale;
    float width;
    float widthStep;

    static const Table* tableFor(int count) {
        return count <= limit ? &SawWavetableSet::forHarmonics(count) : nullptr;
    }
    Point at(float x) {
        width = width + widthStep;
        float x2 = pulseShift(x, width);
        // (x - W) + 1 can round to exactly 1.0 when W is a hair above x, and
        // a width ramp can end a few ulps outside 0..1: a table read there
        // would leave the table. Such a position is the edge itself, where
        // both sides of the jump meet, so it reads as 0.0.
        if (!(x2 >= 0.0f && x2 < 1.0f)) x2 = 0.0f;
        return {x, x2};
    }
    static float tableValue(const Table* table, Point p) {
        return table->read(p.x) - table->read(p.x2);
    }
    float corrected(Point p) const {
        float v = p.x2 - p.x;
        const float a1 = scale * p.x;
        if (a1 < residualReach) v = v + StepResidualTable::read(a1);
        const float b1 = scale - scale * p.x;
        if (b1 < residualReach) v = v - StepResidualTable::read(b1);
        const float a2 = scale * p.x2;
        if (a2 < residualReach) v = v - StepResidualTable::read(a2);
        const float b2 = scale - scale * p.x2;
        if (b2 < residualReach) v = v + StepResidualTable::read(b2);
        return v;
    }
};

// The block's tables and way, from the cached count and the new one.
template <class Shape>
struct BlockPlan {
    Way way;
    const typename Shape::Table* oldTable;
    const typename Shape::Table* newTable;

    // Takes the count of the previous block (none: the new one, so no
    // crossfade) and leaves the new count in its place.
    BlockPlan(int& harmonicCount, int newCount) {
        if (harmonicCount < 0) harmonicCount = newCount;
        const int previousCount = harmonicCount;
        way = wayFor(previousCount, newCount, Shape::limit);
        oldTable = Shape::tableFor(previousCount);
        newTable = Shape::tableFor(newCount);
        harmonicCount = newCount;
    }
};

template <Way way, class Shape>
inline float sampleValue(const Shape& shape, const BlockPlan<Shape>& plan, typename Shape::Point p,
                         float w) {
    if constexpr (way == Way::table)
        return Shape::tableValue(plan.oldTable, p);
    else if constexpr (way == Way::tableToTable)
        return (1.0f - w) * Shape::tableValue(plan.oldTable, p) +
               w * Shape::tableValue(plan.newTable, p);
    else if constexpr (way == Way::tableToCorrected)
        return (1.0f - w) * Shape::tableValue(plan.oldTable, p) + w * shape.corrected(p);
    else if constexpr (way == Way::correctedToTable)
        return (1.0f - w) * shape.corrected(p) + w * Shape::tableValue(plan.newTable, p);
    else
        return shape.corrected(p);
}

// Calls f with the block's way as a compile-time constant, so every way gets
// its own loop without a per-sample branch.
template <class F>
inline void withWay(Way way, F&& f) {
    switch (way) {
        case Way::table:
            f(std::integral_constant<Way, Way::table>{});
            break;
        case Way::tableToTable:
            f(std::integral_constant<Way, Way::tableToTable>{});
            break;
        case Way::tableToCorrected:
            f(std::integral_constant<Way, Way::tableToCorrected>{});
            break;
        case Way::correctedToTable:
            f(std::integral_constant<Way, Way::correctedToTable>{});
            break;
        case Way::corrected:
            f(std::integral_constant<Way, Way::corrected>{});
            break;
    }
}

#if defined(__SSE2__)
// Four interpolated residual reads at once; a lane whose distance is 0 reads
// entry 0. The same operations as Table::read, lane by lane.
template <class Table>
inline __m128 readResidual4(__m128 distance) {
    const __m128i k = _mm_cvttps_epi32(distance);
    alignas(16) int index[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(index), k);
    const __m128 values = _mm_setr_ps(Table::value(index[0]), Table::value(index[1]),
                                      Table::value(index[2]), Table::value(index[3]));
    const __m128 slopes = _mm_setr_ps(Table::slope(index[0]), Table::slope(index[1]),
                                      Table::slope(index[2]), Table::slope(index[3]));
    return _mm_add_ps(values, _mm_mul_ps(_mm_sub_ps(distance, _mm_cvtepi32_ps(k)), slopes));
}

// The phase before the step; the phase advances and wraps as in every render.
inline float advancePhase(float& p, float step) {
    const float x = p;
    p = p + step;
    if (p >= 1.0f) p = p - 1.0f;
    return x;
}

// The phases before four steps, as four advancePhase calls give them. The
// phase only grows between wraps, so when the sum after the fourth step is
// still below 1 no step wrapped and the plain sums are those phases; only a
// group that reaches a wrap (or a NaN phase) takes the steps one by one.
[[gnu::always_inline]] inline __m128 advanceFour(float& p, float step) {
    const float x0 = p;
    const float x1 = x0 + step;
    const float x2 = x1 + step;
    const float x3 = x2 + step;
    const float after = x3 + step;
    if (after < 1.0f) [[likely]] {
        p = after;
        return _mm_setr_ps(x0, x1, x2, x3);
    }
    const float y0 = advancePhase(p, step);
    const float y1 = advancePhase(p, step);
    const float y2 = advancePhase(p, step);
    const float y3 = advancePhase(p, step);
    return _mm_setr_ps(y0, y1, y2, y3);
}

inline __m128 select4(__m128 mask, __m128 yes, __m128 no) {
    return _mm_or_ps(_mm_and_ps(mask, yes), _mm_andnot_ps(mask, no));
}

// The two residuals of a wrap in four lanes: the one after the wrap at
// distance a = scale x, the one before it at b = scale - a, each read only
// in groups where some lane is near. Rising edges add the first and take the
// second, falling edges the reverse, in that order. Most groups are near
// neither wrap and leave after one test.
template <bool rising>
[[gnu::always_inline]] inline __m128 withWrapResiduals4(__m128 v, __m128 xs, __m128 scale) {
    const __m128 reach = _mm_set1_ps(residualReach);
    const __m128 a = _mm_mul_ps(scale, xs);
    const __m128 b = _mm_sub_ps(scale, a);
    const __m128 nearA = _mm_cmplt_ps(a, reach);
    const __m128 nearB = _mm_cmplt_ps(b, reach);
    if (_mm_movemask_ps(_mm_or_ps(nearA, nearB)) == 0) return v;
    if (_mm_movemask_ps(nearA) != 0) {
        const __m128 r = readResidual4<StepResidualTable>(_mm_and_ps(a, nearA));
        v = select4(nearA, rising ? _mm_add_ps(v, r) : _mm_sub_ps(v, r), v);
    }
    if (_mm_movemask_ps(nearB) != 0) {
        const __m128 r = readResidual4<StepResidualTable>(_mm_and_ps(b, nearB));
        v = select4(nearB, rising ? _mm_sub_ps(v, r) : _mm_add_ps(v, r), v);
    }
    return v;
}

// Four corrected saw samples: four phases (the one serial chain), then the
// naive saw and, only in groups that reach a wrap, the two residuals. Every
// lane computes exactly what SawShape::corrected computes for its sample.
[[gnu::always_inline]] inline void sawGroup(float* out, float& p, float step, __m128 scale) {
    // Built in registers: a vector load of four scalar stores would stall.
    const __m128 xs = advanceFour(p, step);
    const __m128 v = withWrapResiduals4<true>(_mm_sub_ps(_mm_set1_ps(0.5f), xs), xs, scale);
    _mm_storeu_ps(out, v);
}

// The corrected saw of a whole block, four samples at a time; the residual
// reads of one group run while the next group's phases are added.
inline void renderSawCorrected(float* out, int count, float& phase, float step, SawShape shape) {
    const __m128 scale = _mm_set1_ps(shape.scale);
    float p = phase;
    for (int n = 0; n < count; n += 4) sawGroup(out + n, p, step, scale);
    phase = p;
}

// Two prepared saw blocks in one loop, so that their phase chains overlap.
inline void renderSawJobPair(const SawJob& first, const SawJob& second) {
    // Held in locals: the stores through out could alias the jobs, and the
    // loop would read them again after every group.
    float* const outA = first.out;
    float* const outB = second.out;
    const float stepA = first.step;
    const float stepB = second.step;
    const int count = first.count;
    const __m128 scaleA = _mm_set1_ps(residualScale(stepA));
    const __m128 scaleB = _mm_set1_ps(residualScale(stepB));
    float pA = *first.phase;
    float pB = *second.phase;
    for (int n = 0; n < count; n += 4) {
        sawGroup(outA + n, pA, stepA, scaleA);
        sawGroup(outB + n, pB, stepB, scaleB);
    }
    *first.phase = pA;
    *second.phase = pB;
}

inline void renderSawJob(const SawJob& job) {
    renderSawCorrected(job.out, job.count, *job.phase, job.step, SawShape{residualScale(job.step)});
}

// Four corrected pulse samples from their points, in the order of
// PulseShape::corrected: the two saws' naive difference, then the residuals
// at the first saw's wraps and the second's, each lane computing exactly what
// the scalar form computes for its sample.
[[gnu::always_inline]] inline __m128 pulseCorrected4(__m128 xs, __m128 x2s, __m128 scale) {
    const __m128 v = withWrapResiduals4<true>(_mm_sub_ps(x2s, xs), xs, scale);
    return withWrapResiduals4<false>(v, x2s, scale);
}

// The corrected pulse of a whole block, four samples at a time: the phases
// and the width ramp run in scalar order, the residuals four lanes at once.
inline void renderPulseCorrected(float* out, int count, float& phase, float step,
                                 PulseShape shape) {
    const __m128 scale = _mm_set1_ps(shape.scale);
    float p = phase;
    for (int n = 0; n < count; n += 4) {
        alignas(16) float x[4];
        _mm_store_ps(x, advanceFour(p, step));
        const PulseShape::Point q0 = shape.at(x[0]);
        const PulseShape::Point q1 = shape.at(x[1]);
        const PulseShape::Point q2 = shape.at(x[2]);
        const PulseShape::Point q3 = shape.at(x[3]);
        _mm_storeu_ps(out + n, pulseCorrected4(_mm_setr_ps(q0.x, q1.x, q2.x, q3.x),
                                               _mm_setr_ps(q0.x2, q1.x2, q2.x2, q3.x2), scale));
    }
    phase = p;
}

// The phase-modulated corrected pulse, four samples at a time: depth, width
// and phase run in scalar order as in renderModulatedBlock.
inline void renderPulseModulatedCorrected(float* out, int count, float& phase, float step,
                                          const float* modulator, float depth, float depthStep,
                                          PulseShape shape) {
    const __m128 scale = _mm_set1_ps(shape.scale);
    float p = phase;
    float d = depth;
    alignas(16) float running[4];
    const auto next = [&](int n, int k) {
        d = d + depthStep;
        const float x = wrapModulatedPhase(d * modulator[n + k] + running[k]);
        return shape.at(x);
    };
    for (int n = 0; n < count; n += 4) {
        // The running phase before each of the four samples.
        _mm_store_ps(running, advanceFour(p, step));
        const PulseShape::Point q0 = next(n, 0);
        const PulseShape::Point q1 = next(n, 1);
        const PulseShape::Point q2 = next(n, 2);
        const PulseShape::Point q3 = next(n, 3);
        _mm_storeu_ps(out + n, pulseCorrected4(_mm_setr_ps(q0.x, q1.x, q2.x, q3.x),
                                               _mm_setr_ps(q0.x2, q1.x2, q2.x2, q3.x2), scale));
    }
    phase = p;
}
#endif

// Free-running block: the shape at the running phase, in chunks of 8.
template <class Shape>
inline void renderBlock(float* out, int count, float& phase, float step, Shape shape,
                        const BlockPlan<Shape>& plan) {
#if defined(__SSE2__)
    if constexpr (std::is_same_v<Shape, SawShape>) {
        if (plan.way == Way::corrected && count % 4 == 0) {
            renderSawCorrected(out, count, phase, step, shape);
            return;
        }
    }
    if constexpr (std::is_same_v<Shape, PulseShape>) {
        if (plan.way == Way::corrected && count % 4 == 0) {
            renderPulseCorrected(out, count, phase, step, shape);
            return;
        }
    }
#endif
    const float weightStep = 1.0f / float(count);
    withWay(plan.way, [&](auto way) {
        float p = phase;
        float w = 0.0f;
        for (int chunk = 0; chunk < count; chunk += 8) {
            for (int n = chunk; n < chunk + 8; ++n) {
                out[n] = sampleValue<decltype(way)::value>(shape, plan, shape.at(p), w);
                p = p + step;
                if (p >= 1.0f) p = p - 1.0f;
                w = w + weightStep;
            }
        }
        phase = p;
    });
}

// Phase-modulated block, one sample per pass: the shape at the running phase
// plus depth x modulator, the depth ramping before each sample. The residual
// distances use the unmodulated scale; the phase advances by the step alone.
template <class Shape>
inline void renderModulatedBlock(float* out, int count, float& phase, float step,
                                 const float* modulator, float depth, float depthStep, Shape shape,
                                 const BlockPlan<Shape>& plan) {
#if defined(__SSE2__)
    if constexpr (std::is_same_v<Shape, PulseShape>) {
        if (plan.way == Way::corrected && count % 4 == 0) {
            renderPulseModulatedCorrected(out, count, phase, step, modulator, depth, depthStep,
                                          shape);
            return;
        }
    }
#endif
    const float weightStep = 1.0f / float(count);
    withWay(plan.way, [&](auto way) {
        float p = phase;
        float d = depth;
        float w = 0.0f;
        for (int n = 0; n < count; ++n) {
            d = d + depthStep;
            const float x = wrapModulatedPhase(d * modulator[n] + p);
            out[n] = sampleValue<decltype(way)::value>(shape, plan, shape.at(x), w);
            p = p + step;
            if (p >= 1.0f) p = p - 1.0f;
            w = w + weightStep;
        }
        phase = p;
    });
}

inline SawShape sawShape(float step) { return {residualScale(step)}; }
inline TriangleShape triangleShape(float step) { return {residualScale(step), 4.0f * step}; }
inline PulseShape pulseShape(float step, float width, float widthStep) {
    return {residualScale(step), width, widthStep};
}

}  // namespace oscHigh
