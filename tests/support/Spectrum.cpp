/*
 * Measures tone levels and aliasing in a sampled signal. The constructor does all the transform
 * work once and leaves normalised magnitudes, which the const queries then scan. Signals under two
 * samples leave a single zero bin, and the peak and alias queries return early on them, before
 * dividing by the bin width.
 */
#include "tests/support/Spectrum.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/program-check/Fft.h"

// The floor keeps the logarithm finite: zero amplitude gives -600 dB.
double amplitudeToDb(double amplitude) { return 20.0 * std::log10(std::max(amplitude, 1e-30)); }

Spectrum::Spectrum(const std::vector<float>& signal, double rate) : sampleRate(rate) {
    fftSize = 1;
    while (fftSize * 2 <= signal.size()) fftSize *= 2;
    if (signal.empty()) fftSize = 0;
    if (fftSize < 2) {
        magnitudes.assign(1, 0.0);
        return;
    }

    std::vector<double> re(fftSize), im(fftSize, 0.0);
    double windowSum = 0.0;
    const double n = static_cast<double>(fftSize);
    for (std::size_t i = 0; i < fftSize; ++i) {
        const double x = 2.0 * std::numbers::pi * static_cast<double>(i) / n;
        const double w = 0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2.0 * x) -
                         0.01168 * std::cos(3.0 * x);
        windowSum += w;
        re[i] = w * static_cast<double>(signal[i]);
    }
    // A sine's energy splits between positive and negative frequencies, hence the half; for 1024
    // samples the gain is 0.35875 * 1024 / 2 = 183.68.
    windowGain = windowSum / 2.0;
    fftInPlace(re, im);

    magnitudes.resize(fftSize / 2 + 1);
    for (std::size_t k = 0; k < magnitudes.size(); ++k)
        magnitudes[k] = std::hypot(re[k], im[k]) / windowGain;
}

double Spectrum::peakAmplitudeNear(double hz, double halfWidthHz) const {
    if (fftSize < 2) return 0.0;
    const double width = binWidth();
    const double lo = std::max(0.0, (hz - halfWidthHz) / width);
    const double hi =
        std::min(static_cast<double>(magnitudes.size() - 1), (hz + halfWidthHz) / width);
    double best = 0.0;
    // Only bins inside the band count: with 46.875 Hz bins, 1000 +/- 100 Hz spans 19.2 to 23.47,
    // so bins 20 to 23. A band that falls between two bins yields 0.
    for (auto k = static_cast<std::size_t>(std::ceil(lo)); static_cast<double>(k) <= hi; ++k)
        best = std::max(best, magnitudes[k]);
    return best;
}

double Spectrum::peakDbNear(double hz, double halfWidthHz) const {
    return amplitudeToDb(peakAmplitudeNear(hz, halfWidthHz));
}

Spectrum::AliasReport Spectrum::aliases(double fundamentalHz, double guardHz) const {
    AliasReport report;
    if (fftSize < 2) return report;
    const double fundamental = peakAmplitudeNear(fundamentalHz, guardHz);
    report.fundamentalDb = amplitudeToDb(fundamental);
    const double width = binWidth();
    const double nyquist = sampleRate / 2.0;
    double strongest = 0.0;
    for (std::size_t k = 0; k < magnitudes.size(); ++k) {
        const double hz = static_cast<double>(k) * width;
        if (hz <= guardHz) continue;
        // Distance to the nearest harmonic that lies below half the sample rate.
        const double nearest = std::max(1.0, std::round(hz / fundamentalHz));
        double harmonicHz = nearest * fundamentalHz;
        // At 48 kHz with a 5 kHz fundamental, a 23 kHz bin rounds to harmonic 5 (25 kHz), which
        // cannot be present, so it is compared with 20 kHz instead.
        if (harmonicHz >= nyquist) harmonicHz = std::floor(nyquist / fundamentalHz) * fundamentalHz;
        if (std::fabs(hz - harmonicHz) <= guardHz) continue;
        if (magnitudes[k] > strongest) {
            strongest = magnitudes[k];
            report.strongestAliasHz = hz;
        }
    }
    report.strongestAliasRelativeDb = amplitudeToDb(strongest) - report.fundamentalDb;
    return report;
}
