#pragma once

#include <cstdint>

#include "engine/framework/FastMath.h"
#include "engine/oscillators/OscillatorShapes.h"

// Hard-sync renders. The module keeps its own copy of the master's phase,
// advanced by the master step; every wrap of that copy restarts the own
// phase, already advanced by the part of the sample after the wrap.

// The phases a sync render advances in place.
struct SyncPhases {
    float& phase;
    float& masterPhase;
};

// The restart transition a middle-quality sync module keeps between blocks;
// a reset is assigning {}.
struct SyncTransition {
    float syncValue = 0.0f;         // shape value at the last sync instant
    float syncSlope = 0.0f;         // shape slope per sample there
    std::uint8_t naturalCycle = 1;  // set: no transition is playing
};

// Low quality: the restart is a jump to the start of the shape. `shape` is
// called as shape(p) once per sample, in order (the pulse ramps its width
// inside that call).
template <class Shape>
inline void renderLowSync(float* out, int count, SyncPhases phases, float dt, float mdt,
                          Shape& shape) {
    const float ratio = dt / mdt;
    float p = phases.phase;
    float m = phases.masterPhase;
    for (int chunk = 0; chunk < count; chunk += 16) {
        for (int n = chunk; n < chunk + 16; ++n) {
            out[n] = shape(p);
            m = m + mdt;
            if (m >= 1.0f) {
                m = m - 1.0f;
                p = m * ratio;
            } else {
                p = p + dt;
                if (p >= 1.0f) p = p - 1.0f;
            }
        }
    }
    phases.phase = p;
    phases.masterPhase = m;
}

// Low-quality synced shapes (each starts its cycle at its maximum).
struct LowSyncSine {
    float operator()(float p) const { return 0.5f * fastCos(p); }
};
struct LowSyncSaw {
    float operator()(float p) const { return lowSaw(p); }
};
struct LowSyncTriangle {
    float operator()(float p) const { return lowSyncTriangle(p); }
};
// The width moves by its step before each sample (first sample start + step).
struct LowSyncPulse {
    float width;
    float widthStep;
    float operator()(float p) {
        width = width + widthStep;
        return lowPulse(p, pulseShift(p, width));
    }
};

// Middle quality: within two own steps after a restart the output follows
// two quadratics from the value and slope the free-running shape had at the
// sync instant (syncValue, syncSlope) to the shape's value c2 and slope d2 at
// phase 2 dt, where the shape takes over.
//
// A Shape offers value(p), slope(p) (per sample), target(c2, d2), the flag
// retargetsAtRestart (the pulse, whose target depends on the width in use)
// and endSample() (the pulse's width ramp, after each sample).
template <class Shape>
inline void renderMiddleSync(float* out, int count, SyncPhases phases, SyncTransition& transition,
                             float dt, float mdt, Shape& shape) {
    const float ratio = dt / mdt;
    const float q = 0.25f / (dt * dt);
    const float twoDt = 2.0f * dt;
    float c2 = 0.0f;
    float d2 = 0.0f;
    shape.target(c2, d2);

    float p = phases.phase;
    float m = phases.masterPhase;
    float y0 = transition.syncValue;
    float g0 = transition.syncSlope;
    std::uint8_t natural = transition.naturalCycle;

    for (int n = 0; n < count; ++n) {
        if (natural != 0 || p >= twoDt) {
            out[n] = shape.value(p);
        } else if (p < dt) {
            out[n] = ((2.0f * (c2 - y0) - 3.0f * g0 - d2) * q * p + g0 / dt) * p + y0;
        } else {
            out[n] =
                ((2.0f * (y0 - c2) + g0 + 3.0f * d2) * q * p + (2.0f * (c2 - y0 - d2) - g0) / dt) *
                    p +
                2.0f * y0 - c2 + g0 + d2;
        }

        m = m + mdt;
        if (m >= 1.0f) {
            m = m - 1.0f;
            // Own phase at the instant of the master's wrap; the transition
            // starts from the free-running shape there, even when an earlier
            // transition is still playing.
            float x = p + (mdt - m) * ratio;
            if (x >= 1.0f) x = x - 1.0f;
            y0 = shape.value(x);
            g0 = shape.slope(x);
            p = m * ratio;
            natural = 0;
            if constexpr (Shape::retargetsAtRestart) shape.target(c2, d2);
        } else {
            p = p + dt;
            if (p >= 1.0f) {
                p = p - 1.0f;
                natural = 1;
            }
        }
        shape.endSample();
    }

    phases.phase = p;
    phases.masterPhase = m;
    transition.syncValue = y0;
    transition.syncSlope = g0;
    transition.naturalCycle = natural;
}

// 0.5 cos(2 pi p) from the cosine view of the sine table.
struct MiddleSyncSine {
    static constexpr bool retargetsAtRestart = false;
    float dt;
    float slopeScale;  // -pi dt
    explicit MiddleSyncSine(float step) : dt(step), slopeScale(-mathPi * step) {}

    float value(float p) const { return 0.5f * fastCos(p); }
    float slope(float x) const { return slopeScale * sineLookup(x); }
    void target(float& c2, float& d2) const {
        c2 = 0.5f * fastCos(2.0f * dt);
        d2 = slopeScale * sineLookup(2.0f * dt);
    }
    void endSample() {}
};

struct MiddleSyncSaw {
    static constexpr bool retargetsAtRestart = false;
    MiddleSaw saw;
    explicit MiddleSyncSaw(float step) : saw(step) {}

    float value(float p) const { return saw(p); }
    float slope(float x) const {
        const float dt = saw.dt;
        if (x >= saw.twoDt) return -dt;
        if (x >= dt) return (saw.b - x / (dt * dt)) * dt;
        return (x / (dt * dt) - 1.0f) * dt;
    }
    void target(float& c2, float& d2) const {
        c2 = 0.5f - saw.dt;
        d2 = -saw.dt;
    }
    void endSample() {}
};

struct MiddleSyncTriangle {
    static constexpr bool retargetsAtRestart = false;
    MiddleTriangle tri;
    explicit MiddleSyncTriangle(float step) : tri(step) {}

    float value(float p) const { return tri(p); }
    float slope(float x) const {
        const float dt = tri.dt;
        if (x >= tri.h) return 2.0f * dt;
        if (x >= 0.5f) return 4.0f * x - 2.0f * dt - 2.0f;
        if (x >= dt) return -2.0f * dt;
        return 2.0f * dt - 4.0f * x;
    }
    void target(float& c2, float& d2) const {
        const float dt = tri.dt;
        if (dt < 0.25f) {
            c2 = 0.5f - 3.0f * dt;
            d2 = -2.0f * dt;
        } else {
            c2 = 4.0f * dt - 4.0f + tri.offsetBottom;
            d2 = 6.0f * dt - 2.0f;
        }
    }
    void endSample() {}
};

// S(p) - S(p - width). The width moves by its step after each sample (the
// first sample uses the start width). A restart takes the value, slope and
// target with the width of the sample in which the master wrapped: that is
// the width the free-running pulse had at the sync instant.
struct MiddleSyncPulse {
    static constexpr bool retargetsAtRestart = true;
    MiddleSaw saw;
    float width;
    float widthStep;
    MiddleSyncPulse(float step, float startWidth, float widthIncrement)
        : saw(step), width(startWidth), widthStep(widthIncrement) {}

    float value(float p) const { return saw(p) - saw(pulseShift(p, width)); }
    // Slope of the saw per sample.
    float sawSlope(float z) const {
        const float dt = saw.dt;
        if (z >= saw.twoDt) return -dt;
        if (z >= dt) return (2.0f - dt) - z / dt;
        return z / dt - dt;
    }
    float slope(float x) const { return sawSlope(x) - sawSlope(pulseShift(x, width)); }
    void target(float& c2, float& d2) const {
        const float dt = saw.dt;
        const float wc = width;
        if (wc >= saw.twoDt) {
            c2 = 1.0f - wc;
            d2 = 0.0f;
        } else if (wc >= dt) {
            c2 = (saw.b - saw.a * wc) * wc - 1.0f;
            d2 = wc / dt - 2.0f;
        } else {
            c2 = saw.a * (wc * wc) - wc;
            d2 = -(wc / dt);
        }
    }
    void endSample() { width = width + widthStep; }
};
