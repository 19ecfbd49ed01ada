#include "engine/oscillators/StepResidualTable.h"

#include "engine/oscillators/WavetableMath.h"

#include <cmath>

namespace {

constexpr double pi = 3.141592653589793;

}  // namespace

double StepResidualTable::exactValue(double t) {
    // Si(pi t) / pi is the integral of the ideal band-limited impulse up to t.
    const double bandLimitedStep = sineIntegral(pi * t) / pi;
    return (bandLimitedStep - 0.5) * residualWindow(t);
}
