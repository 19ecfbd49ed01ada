#include "tools/program-check/TruePeak.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr int kOversampling = 4;
constexpr int kHalfTaps = 8;  // samples on each side of the point interpolated
constexpr int kTaps = 2 * kHalfTaps;

using PhaseTaps = std::array<double, kTaps>;

// Phase p interpolates at p / 4 of the way from sample n to sample n + 1,
// from the samples n - 7 .. n + 8.
std::array<PhaseTaps, kOversampling - 1> makePhases() {
    std::array<PhaseTaps, kOversampling - 1> phases{};
    for (int p = 1; p < kOversampling; ++p) {
        PhaseTaps& taps = phases[p - 1];
        double sum = 0.0;
        for (int j = 0; j < kTaps; ++j) {
            // Distance in samples from sample n - 7 + j to the point.
            const double t = static_cast<double>(p) / kOversampling - (j - (kHalfTaps - 1));
            const double x = std::numbers::pi * t;
            const double u = std::numbers::pi * t / kHalfTaps;
            const double blackman = 0.42 + 0.5 * std::cos(u) + 0.08 * std::cos(2.0 * u);
            taps[j] = std::sin(x) / x * blackman;
            sum += taps[j];
        }
        for (double& tap : taps) tap /= sum;
    }
    return phases;
}

}  // namespace

double truePeak(const std::vector<float>& samples) {
    static const std::array<PhaseTaps, kOversampling - 1> phases = makePhases();
    double peak = 0.0;
    for (float sample : samples) {
        if (!std::isfinite(sample)) return std::numeric_limits<double>::infinity();
        peak = std::max(peak, static_cast<double>(std::fabs(sample)));
    }
    // Silence around the signal, so the points next to its ends are read too.
    std::vector<float> padded(samples.size() + kTaps, 0.0f);
    std::copy(samples.begin(), samples.end(), padded.begin() + kHalfTaps);
    for (std::size_t start = 0; start + kTaps <= padded.size(); ++start) {
        const float* window = padded.data() + start;
        for (const PhaseTaps& taps : phases) {
            double sum = 0.0;
            for (int j = 0; j < kTaps; ++j) sum += taps[j] * window[j];
            peak = std::max(peak, std::fabs(sum));
        }
    }
    return peak;
}
