#include "engine/oscillators/RampResidualTable.h"

#include "engine/oscillators/WavetableMath.h"

#include <cmath>

namespace {

constexpr double pi = 3.141592653589793;

}  // namespace

double RampResidualTable::exactValue(double t) {
    // Its derivative in t is the step residual; the function is even in t.
    const double stepResidual = sineIntegral(pi * t) / pi - 0.5;
    return (t * stepResidual + std::cos(pi * t) / (pi * pi)) * residualWindow(t);
}
