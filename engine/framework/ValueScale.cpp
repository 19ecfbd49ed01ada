#include "engine/framework/ValueScale.h"

#include <algorithm>
#include <cmath>

#include "engine/framework/FastMath.h"

float ValueScale::map(float v) const { return v; }

LinearScale::LinearScale(float min, float max) : span(max - min), base(min) {}

LinearScale::LinearScale(Fields fields) : span(fields.span), base(fields.base) {}

float LinearScale::map(float v) const { return v * span + base; }

ExponentialScale::ExponentialScale(float min, float max)
    : LinearScale(Fields{fastLog(max) - fastLog(min), fastLog(min)}) {}

float ExponentialScale::map(float v) const { return fastExp(v * span + base); }

namespace {

// The bend, kept at least 0.0001 away from zero so the curve stays defined.
float curveBend(float k) { return k >= 0.0f ? std::max(0.0001f, k) : std::min(-0.0001f, k); }

}  // namespace

CurveScale::CurveScale(float a0, float a1, float k)
    : bend(curveBend(k)), factor((a0 - a1) / (1.0f - fastExp(bend))), offset(a0 - factor) {}

float CurveScale::map(float v) const { return factor * fastExp(bend * v) + offset; }

float BipolarSquareScale::map(float v) const {
    const float s = 2.0f * v - 1.0f;
    return s * std::abs(s);
}

SemitoneScale::SemitoneScale() : LinearScale(-48.5f, 48.5f) {}

// std::trunc keeps the result a float, so no argument converts to an integer.
float SemitoneScale::map(float v) const { return std::trunc(v * span + base); }
