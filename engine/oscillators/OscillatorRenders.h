#pragma once

#include <cmath>
#include <numbers>

#include "engine/framework/FastMath.h"
#include "engine/oscillators/OscillatorModule.h"
#include "engine/oscillators/OscillatorShapes.h"

// Block renders shared by the free-running and FM oscillators. `count` is
// the block length (a positive multiple of 16), `phase` the oscillator's
// phase in cycles, advanced in place, `dt` the phase step of the block.

// Sine from two table reads and the recurrence y[n] = k y[n-1] - y[n-2],
// restarted every block; the phase advances once per block.
inline void renderLowSine(float* out, int count, float& phase, float dt) {
    const float k =
        static_cast<float>(2.0 * std::cos(2.0 * std::numbers::pi * static_cast<double>(dt)));
    out[0] = 0.5f * sineLookup(phase);
    float second = phase + dt;
    if (second >= 1.0f) second = second - 1.0f;
    out[1] = 0.5f * sineLookup(second);
    for (int n = 2; n < count; ++n) out[n] = k * out[n - 1] - out[n - 2];
    phase = phase + static_cast<float>(count) * dt;
    phase = phase - std::trunc(phase);
}

// The same recurrence in double precision from the library sine.
inline void renderMiddleSine(float* out, int count, float& phase, float dt) {
    constexpr double twoPi = 2.0 * std::numbers::pi;
    const double step = static_cast<double>(dt);
    const double k = 2.0 * std::cos(twoPi * step);
    double older = 0.5 * std::sin(twoPi * static_cast<double>(phase));
    double old = 0.5 * std::sin(twoPi * (static_cast<double>(phase) + step));
    out[0] = static_cast<float>(older);
    out[1] = static_cast<float>(old);
    for (int n = 2; n < count; ++n) {
        const double next = k * old - older;
        out[n] = static_cast<float>(next);
        older = old;
        old = next;
    }
    phase = phase + static_cast<float>(count) * dt;
    phase = phase - std::trunc(phase);
}

// One shape read per sample at the running phase.
template <class Shape>
inline void renderShape(float* out, int count, float& phase, float dt, const Shape& shape) {
    float p = phase;
    for (int chunk = 0; chunk < count; chunk += 16) {
        for (int n = chunk; n < chunk + 16; ++n) {
            out[n] = shape(p);
            p = p + dt;
            if (p >= 1.0f) p = p - 1.0f;
        }
    }
    phase = p;
}

// A pulse from the phase and the phase minus the width; the width moves
// from `width` by `widthStep` before each sample, so the last sample uses
// the block's new width.
template <class PulseShape>
inline void renderPulse(float* out, int count, float& phase, float dt, float width, float widthStep,
                        const PulseShape& shape) {
    float p = phase;
    float w = width;
    for (int chunk = 0; chunk < count; chunk += 16) {
        for (int n = chunk; n < chunk + 16; ++n) {
            w = w + widthStep;
            out[n] = shape(p, pulseShift(p, w));
            p = p + dt;
            if (p >= 1.0f) p = p - 1.0f;
        }
    }
    phase = p;
}

// The pulse shapes as functions of the phase and the shifted phase.
struct LowPulseShape {
    float operator()(float p, float shifted) const { return lowPulse(p, shifted); }
};
struct MiddlePulseShape {
    MiddleSaw saw;
    explicit MiddlePulseShape(float dt) : saw(dt) {}
    float operator()(float p, float shifted) const { return saw(p) - saw(shifted); }
};

// Shapes as callables for the templates.
struct LowSawShape {
    float operator()(float p) const { return lowSaw(p); }
};
struct LowTriangleShape {
    float operator()(float p) const { return lowTriangle(p); }
};
struct TableSineShape {
    float operator()(float p) const { return 0.5f * sineLookup(p); }
};

// A phase offset by modulation, wrapped into [0, 1). The result equals
// adding or subtracting 1 until the phase is inside the cycle (each such
// step is exact in single precision, so one step by the whole part gives the
// same float), but a huge or non-finite offset cannot stall the render; a
// non-finite phase reads as 0.
inline float wrapModulatedPhase(float x) {
    if (x < 0.0f) x = x - std::floor(x);  // can round up to exactly 1.0, handled next
    if (x >= 1.0f) x = x - std::floor(x);
    if (!(x >= 0.0f && x < 1.0f)) x = 0.0f;
    return x;
}

// Phase modulation: the shape is read at the phase plus depth x modulator;
// the depth moves from `depth` by `depthStep` before each sample. The
// carrier phase advances by dt only.
template <class Shape>
inline void renderFm(float* out, int count, float& phase, float dt, const float* modulator,
                     float depth, float depthStep, const Shape& shape) {
    float p = phase;
    float d = depth;
    for (int n = 0; n < count; ++n) {
        d = d + depthStep;
        const float x = wrapModulatedPhase(d * modulator[n] + p);
        out[n] = shape(x);
        p = p + dt;
        if (p >= 1.0f) p = p - 1.0f;
    }
    phase = p;
}

// Phase-modulated pulse: width and depth both ramp before each sample.
template <class PulseShape>
inline void renderPulseFm(float* out, int count, float& phase, float dt, const float* modulator,
                          float depth, float depthStep, float width, float widthStep,
                          const PulseShape& shape) {
    float p = phase;
    float d = depth;
    float w = width;
    for (int n = 0; n < count; ++n) {
        d = d + depthStep;
        const float x = wrapModulatedPhase(d * modulator[n] + p);
        w = w + widthStep;
        out[n] = shape(x, pulseShift(x, w));
        p = p + dt;
        if (p >= 1.0f) p = p - 1.0f;
    }
    phase = p;
}

// Depth at or below this in this and the previous block renders the plain
// shape.
inline constexpr float fmDepthThreshold = 0.001f;

// One block of an FM oscillator: the depth ramps across the block from the
// previous block's depth (rampStart). When both ends are at or below the
// threshold, plain() renders the plain shape; otherwise
// modulated(depthStart, depthStep) renders the modulated one. The block's
// depth then becomes the previous one.
template <class Plain, class Modulated>
void renderFmBlock(float& previousDepth, float depth, int frames, Plain&& plain,
                   Modulated&& modulated) {
    const float depthStart = rampStart(previousDepth, depth);
    if (depthStart <= fmDepthThreshold && depth <= fmDepthThreshold)
        plain();
    else
        modulated(depthStart, (depth - depthStart) / static_cast<float>(frames));
    previousDepth = depth;
}
