#pragma once

// Test signals and their measures, shared by the area tests.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

namespace test_signals {

inline constexpr std::size_t kToEnd = ~std::size_t{0};

// count samples of a sine of hz at rate, with peak amplitude and phase 0.
inline std::vector<float> sine(double hz, double rate, double amplitude, std::size_t count) {
    std::vector<float> out(count);
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = static_cast<float>(
            amplitude * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate));
    }
    return out;
}

// The largest magnitude of x[from, to).
inline double peakOf(const std::vector<float>& x, std::size_t from = 0, std::size_t to = kToEnd) {
    to = std::min(to, x.size());
    double peak = 0.0;
    for (std::size_t i = from; i < to; ++i) peak = std::max(peak, double(std::fabs(x[i])));
    return peak;
}

// The largest magnitude of the n samples at x.
inline double peakOf(const float* x, std::size_t n) {
    double peak = 0.0;
    for (std::size_t i = 0; i < n; ++i) peak = std::max(peak, double(std::fabs(x[i])));
    return peak;
}

// The root mean square of x[from, to); 0 for an empty range.
inline double rmsOf(const std::vector<float>& x, std::size_t from = 0, std::size_t to = kToEnd) {
    to = std::min(to, x.size());
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += double(x[i]) * x[i];
    return to > from ? std::sqrt(sum / double(to - from)) : 0.0;
}

}  // namespace test_signals
