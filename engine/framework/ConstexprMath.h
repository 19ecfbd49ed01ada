#pragma once

// Double-precision elementary functions usable in constant expressions, for
// building the lookup tables at compile time (so they are constant data with
// no start-up code and no initialisation order). Accurate to a few units in
// the last place of a double, far below the float rounding of the tables.

namespace constexprMath {

inline constexpr double pi = 3.14159265358979323846264338327950288;
inline constexpr double ln2 = 0.693147180559945309417232121458176568;

// sin(x) and cos(x) for |x| <= pi/4, by Taylor series.
constexpr double sinSeries(double x) {
    const double x2 = x * x;
    double term = x, sum = x;
    for (int n = 1; n < 14; ++n) {
        term *= -x2 / ((2.0 * n) * (2.0 * n + 1.0));
        sum += term;
    }
    return sum;
}

constexpr double cosSeries(double x) {
    const double x2 = x * x;
    double term = 1.0, sum = 1.0;
    for (int n = 1; n < 14; ++n) {
        term *= -x2 / ((2.0 * n - 1.0) * (2.0 * n));
        sum += term;
    }
    return sum;
}

// sin(2*pi*k/n) for integer k >= 0 and n a multiple of 8, reduced by
// octants in integers so that multiples of a quarter period are exact.
constexpr double sinOfFraction(long k, long n) {
    k %= n;
    const long quarter = n / 4;
    const long quadrant = k / quarter;
    const long r = k % quarter;  // 0 <= r < quarter
    // sin and cos of (pi/2) * r / quarter, each from an angle <= pi/4.
    const long eighth = quarter / 2;
    double s, c;
    if (r <= eighth) {
        const double a = (pi / 2.0) * static_cast<double>(r) / static_cast<double>(quarter);
        s = sinSeries(a);
        c = cosSeries(a);
    } else {
        const double a =
            (pi / 2.0) * static_cast<double>(quarter - r) / static_cast<double>(quarter);
        s = cosSeries(a);
        c = sinSeries(a);
    }
    switch (quadrant) {
        case 0:
            return s;
        case 1:
            return c;
        case 2:
            return 0.0 - s;  // +0.0 at the half period
        default:
            return 0.0 - c;
    }
}

// e^x for |x| <= 1, by Taylor series.
constexpr double expSeries(double x) {
    double term = 1.0, sum = 1.0;
    for (int n = 1; n < 25; ++n) {
        term *= x / n;
        sum += term;
    }
    return sum;
}

// e^x for any moderate x: e^(x/2^s)^(2^s) with |x/2^s| <= 1/2.
constexpr double exp(double x) {
    int squarings = 0;
    while (x > 0.5 || x < -0.5) {
        x *= 0.5;
        ++squarings;
    }
    double r = expSeries(x);
    for (int i = 0; i < squarings; ++i) {
        r *= r;
    }
    return r;
}

// 2^(p/q) for integers, with the whole octaves applied exactly.
constexpr double exp2OfFraction(long p, long q) {
    long whole = p / q;
    long rest = p % q;
    if (rest < 0) {
        rest += q;
        --whole;
    }
    double r = expSeries(ln2 * static_cast<double>(rest) / static_cast<double>(q));
    for (; whole > 0; --whole) r *= 2.0;
    for (; whole < 0; ++whole) r *= 0.5;
    return r;
}

// ln(x) for 1 <= x <= 2: 2 * atanh((x-1)/(x+1)).
constexpr double logNear1(double x) {
    const double z = (x - 1.0) / (x + 1.0);
    const double z2 = z * z;
    double power = z, sum = 0.0;
    for (int n = 0; n < 30; ++n) {
        sum += power / (2.0 * n + 1.0);
        power *= z2;
    }
    return 2.0 * sum;
}

}  // namespace constexprMath
