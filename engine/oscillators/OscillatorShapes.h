#pragma once

// The waveform shapes shared by the free-running, hard-sync and FM
// oscillators, as functions of the phase p (cycles, 0 <= p < 1). Every
// shape has a peak amplitude of about 0.5. The middle-quality shapes carry
// constants computed once per block from the phase step dt; their
// polynomial pieces are one or two phase steps long. All arithmetic is
// single precision, in the order written.

// Plain sawtooth: +0.5 at the cycle start, falling to -0.5.
inline float lowSaw(float p) { return 0.5f - p; }

// Plain triangle: -0.5 at the cycle start, +0.5 at half the cycle.
inline float lowTriangle(float p) { return p < 0.5f ? 2.0f * p - 0.5f : 1.5f - 2.0f * p; }

// The plain triangle negated: a synced cycle starts at the maximum.
inline float lowSyncTriangle(float p) { return p < 0.5f ? 0.5f - 2.0f * p : 2.0f * p - 1.5f; }

// Plain pulse from two phases: 1 - w while p < w, -w after. `shifted` is
// p - w, plus 1 if that was negative.
inline float lowPulse(float p, float shifted) { return shifted - p; }

// Phase minus the pulse width, wrapped into the cycle.
inline float pulseShift(float p, float width) {
    float y = p - width;
    if (y < 0.0f) y = y + 1.0f;
    return y;
}

// Middle sawtooth S(p): the plain saw delayed by one step, with its jump
// replaced by two quadratics over 0 <= p < 2 dt. Continuous over the cycle.
struct MiddleSaw {
    float dt;
    float twoDt;
    float a;             // 0.5 / dt^2
    float b;             // 2 / dt - 1
    float offsetRamp;    // dt + 0.5
    float offsetFirst;   // dt - 0.5
    float offsetSecond;  // dt - 1.5

    explicit MiddleSaw(float step)
        : dt(step),
          twoDt(2.0f * step),
          a(0.5f / (step * step)),
          b(2.0f / step - 1.0f),
          offsetRamp(step + 0.5f),
          offsetFirst(step - 0.5f),
          offsetSecond(step - 1.5f) {}

    float operator()(float p) const {
        if (p >= twoDt) return offsetRamp - p;
        if (p <= dt) return (a * p - 1.0f) * p + offsetFirst;
        return (b - a * p) * p + offsetSecond;
    }
};

// Middle triangle T(p): a triangle delayed by half a step whose corners are
// parabolas one step wide; the cycle starts at the rounded maximum.
struct MiddleTriangle {
    float dt;
    float h;             // dt + 0.5, end of the bottom corner
    float r;             // 2 / dt
    float offsetBottom;  // 0.5 / dt + dt + 0.5
    float offsetTop;     // 0.5 - dt

    explicit MiddleTriangle(float step)
        : dt(step),
          h(step + 0.5f),
          r(2.0f / step),
          offsetBottom(0.5f / step + step + 0.5f),
          offsetTop(0.5f - step) {}

    float operator()(float p) const {
        if (p >= h) return 2.0f * p - 1.5f - dt;
        if (p > 0.5f) return (r * p - 2.0f - r) * p + offsetBottom;
        if (p >= dt) return h - 2.0f * p;
        return (2.0f - r * p) * p + offsetTop;
    }
};
