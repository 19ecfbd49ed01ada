#pragma once

#include "engine/framework/InputHolder.h"
#include "engine/framework/InputModule.h"

class ExponentialScale;

// fastExp((value + offset) * scale + shift): with the scale and shift of an
// exponential range, value + offset from 0..1 maps onto the range's
// minimum..maximum. Without a range (scale and shift 0) the output is 1.0.
// Inputs: value, offset.
class ExpCurve : public TwoInputModule {
public:
    // The exponent is kept within +-maxExponent, so the curve's output is
    // always finite and positive.
    static constexpr float maxExponent = 88.0f;

    explicit ExpCurve(SynthContext* context);

    void process() override;

    void setScaleAndShift(float newScale, float newShift) {
        scale = newScale;
        shift = newShift;
    }
    float getScale() const { return scale; }

private:
    float scale = 0.0f;
    float shift = 0.0f;
};

// Keeps the log span and log minimum of its range and writes them into every
// module it owns, again after every allocation.
class ExpCurveHolder : public TwoInputHolder {
public:
    explicit ExpCurveHolder(SynthContext* context);

    void allocate() override;

    // null clears the range (scale and shift 0).
    void setRange(const ExponentialScale* range);

private:
    void pushRange();

    float scale = 0.0f;
    float shift = 0.0f;
};
