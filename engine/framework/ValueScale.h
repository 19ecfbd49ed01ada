#pragma once

// Value scales turn a parameter's normalised value (0..1) into a real
// quantity: seconds, hertz, semitones, a gain. The fields are computed once,
// at construction; map is pure.

// Base: maps a value to itself.
class ValueScale {
public:
    virtual ~ValueScale() = default;
    virtual float map(float v) const;
};

// v * span + base, span = max - min, base = min. min may lie above max.
class LinearScale : public ValueScale {
public:
    LinearScale(float min, float max);
    float map(float v) const override;

    // The two fields, under the accessor names ExponentialScale shares:
    // span and base.
    float getLogSpan() const { return span; }
    float getLogMin() const { return base; }

protected:
    struct Fields {
        float span;
        float base;
    };
    explicit LinearScale(Fields fields);

    float span;
    float base;
};

// min * (max/min)^v, as fastExp(v * logSpan + logMin) with
// logSpan = fastLog(max) - fastLog(min) and logMin = fastLog(min). Both ends
// must be > 0. getLogSpan and getLogMin give the two logarithmic fields.
class ExponentialScale : public LinearScale {
public:
    ExponentialScale(float min, float max);
    float map(float v) const override;
};

// A * fastExp(k' * v) + B: a0 at 0, a1 at 1, bent by k', where k' is k moved
// away from zero to at least 0.0001 in magnitude.
class CurveScale : public ValueScale {
public:
    CurveScale(float a0, float a1, float k);
    float map(float v) const override;

private:
    float bend;
    float factor;
    float offset;
};

// s * |s| with s = 2v - 1: -1..1, flat around the middle.
class BipolarSquareScale : public ValueScale {
public:
    float map(float v) const override;
};

// Whole semitones -48..48: trunc(97v - 48.5) as a float. 0 covers twice the
// width of its neighbours, -48 and 48 half of it.
class SemitoneScale : public LinearScale {
public:
    SemitoneScale();
    float map(float v) const override;
};
