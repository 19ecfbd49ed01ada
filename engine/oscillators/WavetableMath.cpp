#include "engine/oscillators/WavetableMath.h"

#include <cmath>
#include <complex>

namespace {

constexpr double halfPi = 1.5707963267948966;

// Power series, good while the terms stay small: below x = 4 the largest term
// is under 3, so at most one decimal digit is lost to cancellation.
constexpr double seriesLimit = 4.0;

double sineIntegralSeries(double x) {
    const double x2 = x * x;
    double power = x;  // (-1)^k x^(2k+1) / (2k+1)!
    double sum = x;
    for (int k = 1; k < 60; ++k) {
        power *= -x2 / (double(2 * k) * double(2 * k + 1));
        const double term = power / double(2 * k + 1);
        sum += term;
        if (std::fabs(term) < 1e-18 * std::fabs(sum)) break;
    }
    return sum;
}

// Large arguments: Si(x) = pi/2 + Im E1(ix), with the exponential
// integral E1(ix) from its continued fraction (modified Lentz). Every term is
// of order one, so nothing cancels however large x is.
double sineIntegralContinuedFraction(double x) {
    using Complex = std::complex<double>;
    const double tiny = 1e-300;
    Complex b(1.0, x);
    Complex c(1.0 / tiny, 0.0);
    Complex d = 1.0 / b;
    Complex h = d;
    for (int i = 2; i < 1000; ++i) {
        const double a = -double(i - 1) * double(i - 1);
        b += 2.0;
        d = 1.0 / (a * d + b);
        c = b + a / c;
        const Complex delta = c * d;
        h *= delta;
        if (std::fabs(delta.real() - 1.0) + std::fabs(delta.imag()) < 1e-17) break;
    }
    // h * e^(-ix) is E1(ix) = -Ci(x) + i (Si(x) - pi/2).
    h *= Complex(std::cos(x), -std::sin(x));
    return halfPi + h.imag();
}

}  // namespace

double sineIntegral(double x) {
    if (x < 0.0) return -sineIntegral(-x);
    if (x <= seriesLimit) return sineIntegralSeries(x);
    return sineIntegralContinuedFraction(x);
}

double besselI0(double x) {
    // Sum of ((x/2)^2)^k / (k!)^2: all terms positive, no cancellation.
    const double quarterSquare = 0.25 * x * x;
    double term = 1.0;
    double sum = 1.0;
    for (int k = 1; k < 500; ++k) {
        term *= quarterSquare / (double(k) * double(k));
        sum += term;
        if (term < 1e-18 * sum) break;
    }
    return sum;
}

double kaiserWindow(double t, double halfWidth, double beta) {
    const double r = t / halfWidth;
    if (r * r > 1.0) return 0.0;
    return besselI0(beta * std::sqrt(1.0 - r * r)) / besselI0(beta);
}

void fillInterpolatedTable(double (*rule)(double t), float* values, float* slopes, int size,
                           int entriesPerUnit) {
    double current = rule(0.0);
    for (int i = 0; i < size; ++i) {
        const double next = i + 1 < size ? rule(double(i + 1) / double(entriesPerUnit)) : 0.0;
        values[i] = float(current);
        slopes[i] = float(next - current);
        current = next;
    }
}

double residualWindow(double t) {
    static const double beta = 0.1102 * (120.0 - 8.7);
    return kaiserWindow(t, 16.0, beta);
}
