/*
 * Fills a response table ahead of time, so that a lookup is a single array read. Both the straight
 * and the exponential branch leave the two end entries as given, which keeps them free of rounding
 * error.
 */
#include "engine/modulation/ResponseCurve.h"

#include <cmath>

namespace {

constexpr float linearLimit = 0.0001f;

}  // namespace

ResponseCurve::ResponseCurve(float curvature, float first, float last)
    : entries(entryCount), bend(curvature) {
    setEnds(first, last);
}

void ResponseCurve::setEnds(float first, float last) {
    const int lastIndex = entryCount - 1;
    entries[0] = first;
    entries[lastIndex] = last;
    // For a curvature of 0 the divisor 1 - e^c below would be 0, and close to 0 it loses
    // precision.
    if (bend > -linearLimit && bend < linearLimit) {
        // A running float sum from first, one step per entry.
        const float step = (last - first) / static_cast<float>(lastIndex);
        for (int k = 1; k < lastIndex; ++k) entries[k] = entries[k - 1] + step;
        return;
    }
    const double c = static_cast<double>(bend);
    const double a = (static_cast<double>(first) - static_cast<double>(last)) / (1.0 - std::exp(c));
    const double b = static_cast<double>(first) - a;
    const double ratio = std::exp(c / static_cast<double>(lastIndex));
    double power = 1.0;
    for (int k = 1; k < lastIndex; ++k) {
        // After k steps power is e^(c k / 127), reached without calling exp per entry.
        power *= ratio;
        entries[k] = static_cast<float>(a * power + b);
    }
}
