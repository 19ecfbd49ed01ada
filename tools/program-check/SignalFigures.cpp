/*
 * Measures rendered audio: levels, timing, spectrum, pitch, and a print for comparing two sounds.
 * measureSignal makes one pass for finiteness and peak, then builds 10 ms levels for the timing
 * figures and sums power spectra for the tonal ones. Powers go through powerToDb, which gives
 * silence a finite floor that later maxima and subtractions can work with. Pitch and fingerprint
 * are separate calls on a single-channel signal, and nothing is kept between calls.
 */
#include "tools/program-check/SignalFigures.h"

#include <algorithm>
#include <cmath>

#include "tools/program-check/Fft.h"
#include "tools/program-check/TruePeak.h"

namespace {

constexpr double kWindowSeconds = 0.01;
constexpr double kLowEnergyLimitHz = 500.0;
constexpr std::size_t kSpectrumSize = 4096;
// The plug-in starts a note at its internal block boundary, up to 64 frames
// early; a hit's decay is judged up to 20 ms before the next hit.
constexpr std::size_t kHitGuardWindows = 2;
// A sound has started once it comes within 12 dB (a quarter of the amplitude)
// of its loudest 10 ms, so a slow attack shows as a late onset.
constexpr double kOnsetBelowLoudestDb = 12.0;

// Level of consecutive 10 ms windows in dB (power of both channels).
std::vector<double> levelEnvelope(const RenderedAudio& audio, std::size_t window) {
    std::vector<double> levels;
    for (std::size_t start = 0; start + window <= audio.left.size(); start += window) {
        double sum = 0.0;
        for (std::size_t i = start; i < start + window; ++i) {
            sum += 0.5 * (double(audio.left[i]) * audio.left[i] +
                          double(audio.right[i]) * audio.right[i]);
        }
        levels.push_back(powerToDb(sum / static_cast<double>(window)));
    }
    return levels;
}

// Seconds from `fromFrame` until the level stays below `floorDb` in windows
// [first, last); -1 when it is still above the floor in the last window.
double timeUntilBelow(const std::vector<double>& levels, std::size_t first, std::size_t last,
                      double floorDb, int64_t fromFrame, std::size_t window, double rate) {
    std::size_t lastLoud = first;
    bool any = false;
    // The scan goes on to the end because a sound may dip under the floor and rise again; only the
    // last loud window counts. With 441-frame windows at 44.1 kHz, a last loud window of 9 and
    // fromFrame 0 give 4410 frames, or 0.1 s.
    for (std::size_t w = first; w < last; ++w) {
        if (levels[w] >= floorDb) {
            lastLoud = w;
            any = true;
        }
    }
    if (!any) return 0.0;
    if (lastLoud + 1 >= last) return -1.0;
    const double end = static_cast<double>((lastLoud + 1) * window);
    return std::max(0.0, (end - static_cast<double>(fromFrame)) / rate);
}

}  // namespace

// The threshold meets the floor exactly: a power of 1e-20 is -200 dB, so there is no jump, and
// zero never reaches the logarithm.
double powerToDb(double power) { return power > 1e-20 ? 10.0 * std::log10(power) : -200.0; }

double truePeakDb(const RenderedAudio& audio) {
    const double peak = std::max(truePeak(audio.left), truePeak(audio.right));
    return powerToDb(peak * peak);
}

std::vector<float> RenderedAudio::mono() const {
    std::vector<float> sum(left.size());
    for (std::size_t i = 0; i < left.size(); ++i) sum[i] = 0.5f * (left[i] + right[i]);
    return sum;
}

SignalFigures measureSignal(const RenderedAudio& audio, const CheckPhrase& phrase) {
    SignalFigures figures;
    const double rate = audio.sampleRate;
    const std::size_t length = audio.left.size();
    double peak = 0.0;
    for (std::size_t i = 0; i < length; ++i) {
        for (float sample : {audio.left[i], audio.right[i]}) {
            if (!std::isfinite(sample)) {
                figures.finite = false;
            } else {
                peak = std::max(peak, static_cast<double>(std::fabs(sample)));
            }
        }
    }
    figures.peakDb = peak > 0.0 ? 20.0 * std::log10(peak) : -200.0;
    // A NaN or infinity would spread through the sums below, so the other figures keep their
    // defaults. The peak still covers the finite samples.
    if (!figures.finite) return figures;

    const auto from = static_cast<std::size_t>(phrase.firstNoteFrame);
    const auto to = std::min(length, static_cast<std::size_t>(phrase.lastReleaseFrame));
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        sum +=
            0.5 * (double(audio.left[i]) * audio.left[i] + double(audio.right[i]) * audio.right[i]);
    }
    figures.rmsDb = powerToDb(sum / static_cast<double>(std::max<std::size_t>(1, to - from)));

    const auto window = static_cast<std::size_t>(std::lround(kWindowSeconds * rate));
    const std::vector<double> levels = levelEnvelope(audio, window);
    const double loudest =
        levels.empty() ? -200.0 : *std::max_element(levels.begin(), levels.end());
    for (std::size_t w = from / window; w < levels.size(); ++w) {
        if (levels[w] >= loudest - kOnsetBelowLoudestDb) {
            figures.onsetSeconds = std::max(0.0, static_cast<double>(w * window - from) / rate);
            break;
        }
    }

    if (!phrase.hitFrames.empty()) {
        // The slowest hit decides. Starting from 0 rather than the default -1 matters, since a
        // negative value means that a hit did not die away and is kept from then on.
        figures.decaySeconds = 0.0;
        for (std::size_t h = 0; h < phrase.hitFrames.size(); ++h) {
            // Each hit is judged against its own loudest window, so a soft hit after a loud one
            // gets its own floor. Hits 1.5 s apart are 150 windows apart, and the guard leaves the
            // first of them 148. At least one window has to remain, as the maximum is
            // dereferenced.
            const auto first = static_cast<std::size_t>(phrase.hitFrames[h]) / window;
            const std::size_t last =
                h + 1 < phrase.hitFrames.size()
                    ? static_cast<std::size_t>(phrase.hitFrames[h + 1]) / window - kHitGuardWindows
                    : levels.size();
            const double hitPeak =
                *std::max_element(levels.begin() + long(first), levels.begin() + long(last));
            const double decay = timeUntilBelow(levels, first, last, hitPeak - 60.0,
                                                phrase.hitFrames[h], window, rate);
            figures.decaySeconds = decay < 0.0 || figures.decaySeconds < 0.0
                                       ? -1.0
                                       : std::max(figures.decaySeconds, decay);
        }
    } else {
        const auto release = static_cast<std::size_t>(phrase.lastReleaseFrame) / window;
        figures.decaySeconds = timeUntilBelow(levels, release, levels.size(), loudest - 60.0,
                                              phrase.lastReleaseFrame, window, rate);
    }

    const std::vector<float> mono = audio.mono();
    const std::size_t spectrumEnd = std::min(
        length, static_cast<std::size_t>(phrase.lastReleaseFrame + std::llround(0.5 * rate)));
    std::vector<double> power(kSpectrumSize / 2 + 1, 0.0);
    // Frames overlap by half, so sound faded out at the edge of one Hann window lies near the
    // middle of the next. A stretch shorter than 4096 samples yields no frame and leaves the
    // spectral figures at 0.
    for (std::size_t start = from; start + kSpectrumSize <= spectrumEnd;
         start += kSpectrumSize / 2) {
        const std::vector<double> frame = hannPowerSpectrum(mono, start, kSpectrumSize);
        for (std::size_t k = 0; k < power.size(); ++k) power[k] += frame[k];
    }
    double total = 0.0;
    double weighted = 0.0;
    double low = 0.0;
    const double binHz = rate / static_cast<double>(kSpectrumSize);
    for (std::size_t k = 1; k < power.size(); ++k) {  // bin 0 holds the output's DC offset
        const double hz = static_cast<double>(k) * binHz;
        total += power[k];
        weighted += hz * power[k];
        if (hz < kLowEnergyLimitHz) low += power[k];
    }
    if (total > 0.0) {
        figures.centroidHz = weighted / total;
        figures.lowEnergyShare = low / total;
    }
    return figures;
}

double fundamentalHz(const std::vector<float>& signal, double rate, std::size_t from,
                     std::size_t to) {
    to = std::min(to, signal.size());
    if (to <= from + 64) return 0.0;
    const std::size_t n = to - from;
    // A constant offset correlates with itself at every lag and would look periodic, so the mean
    // is taken out first.
    double mean = 0.0;
    for (std::size_t i = from; i < to; ++i) mean += signal[i];
    mean /= static_cast<double>(n);
    // Zeros up to at least twice the length keep the circular correlation from wrapping the end of
    // the stretch onto its start.
    const std::size_t size = powerOfTwoAtLeast(2 * n);
    std::vector<double> re(size, 0.0);
    std::vector<double> im(size, 0.0);
    for (std::size_t i = 0; i < n; ++i) re[i] = signal[from + i] - mean;
    fftInPlace(re, im);
    // The inverse transform of a power spectrum is the autocorrelation. It comes back unscaled,
    // but r divides by re[0], which carries the same factor.
    for (std::size_t k = 0; k < size; ++k) {
        re[k] = re[k] * re[k] + im[k] * im[k];
        im[k] = 0.0;
    }
    fftInPlace(re, im, true);
    if (re[0] <= 0.0) return 0.0;
    // Normalised by the overlap, so long lags are not penalised.
    auto r = [&](std::size_t lag) {
        return re[lag] / re[0] * static_cast<double>(n) / static_cast<double>(n - lag);
    };
    // At 44.1 kHz the lags run from 22 to 1470; the cap at n / 2 keeps at least half the stretch
    // overlapping.
    const auto minLag = static_cast<std::size_t>(rate / 2000.0);
    const auto maxLag = std::min(n / 2, static_cast<std::size_t>(rate / 30.0));
    double best = 0.0;
    for (std::size_t lag = minLag; lag <= maxLag; ++lag) best = std::max(best, r(lag));
    if (best < 0.5) return 0.0;
    // The shortest lag that is a peak nearly as high as the best one.
    for (std::size_t lag = minLag + 1; lag < maxLag; ++lag) {
        // Two periods match as well as one, so taking the highest peak could give a pitch an
        // octave low. C3 at 44.1 kHz peaks near lag 337 and again near 674, and the first is
        // taken.
        const double here = r(lag);
        if (here >= 0.9 * best && here >= r(lag - 1) && here >= r(lag + 1)) {
            const double a = r(lag - 1);
            const double c = r(lag + 1);
            // A parabola through three points finds the peak between whole lags: a = 0.90, here =
            // 1.0 and c = 0.96 give a shift of 0.21 towards the higher neighbour.
            const double bend = a - 2.0 * here + c;
            const double shift = bend != 0.0 ? 0.5 * (a - c) / bend : 0.0;
            return rate / (static_cast<double>(lag) + shift);
        }
    }
    return 0.0;
}

std::vector<double> bandFingerprint(const std::vector<float>& signal, double rate) {
    constexpr std::size_t kFrame = 2048;
    constexpr int kBands = 24;
    const double lowHz = 40.0;
    const double highHz = 16000.0;
    std::vector<double> print;
    for (std::size_t start = 0; start + kFrame <= signal.size(); start += kFrame) {
        const std::vector<double> power = hannPowerSpectrum(signal, start, kFrame);
        for (int band = 0; band < kBands; ++band) {
            // Bands grow by a constant ratio of about 1.28. Low ones can hold no bin: at 44.1 kHz
            // band 2, 65.9 to 84.6 Hz, lies between bins 3 and 4 and reads -120 dB.
            const double bandLow = lowHz * std::pow(highHz / lowHz, band / double(kBands));
            const double bandHigh = lowHz * std::pow(highHz / lowHz, (band + 1) / double(kBands));
            double sum = 0.0;
            for (std::size_t k = 1; k < power.size(); ++k) {
                const double hz = static_cast<double>(k) * rate / kFrame;
                if (hz >= bandLow && hz < bandHigh) sum += power[k];
            }
            print.push_back(std::max(-120.0, powerToDb(sum / (kFrame * kFrame))));
        }
    }
    return print;
}

double fingerprintDistanceDb(const std::vector<double>& a, const std::vector<double>& b) {
    // Prints are compared over their common length, which lines up because each frame adds the
    // same 24 cells in order.
    const std::size_t n = std::min(a.size(), b.size());
    if (n == 0) return 0.0;
    // Only what lies within 50 dB of the louder print's loudest cell counts;
    // quieter cells are set to that floor, so faint noise does not decide.
    const double loudest = std::max(*std::max_element(a.begin(), a.begin() + long(n)),
                                    *std::max_element(b.begin(), b.begin() + long(n)));
    const double floorDb = loudest - 50.0;
    double sum = 0.0;
    std::size_t counted = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (std::max(a[i], b[i]) > floorDb) {
            // With the loudest cell at -10 dB the floor is -60 dB, so -20 against -75 counts as 40
            // dB, not 55.
            sum += std::fabs(std::max(a[i], floorDb) - std::max(b[i], floorDb));
            ++counted;
        }
    }
    return counted > 0 ? sum / static_cast<double>(counted) : 0.0;
}
