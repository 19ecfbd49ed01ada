#pragma once

#include <cstddef>
#include <vector>

// Magnitude spectrum of a real signal, for tests that measure harmonic
// levels and aliasing. The signal is cut to the largest power of two that
// fits, shaped by a 4-term Blackman-Harris window (side lobes near -92 dB, so
// a strong harmonic does not mask a weak alias) and transformed with a
// radix-2 FFT in double precision (the program check's).
class Spectrum {
public:
    Spectrum(const std::vector<float>& signal, double sampleRate);

    // Number of bins from DC to half the sample rate, inclusive.
    std::size_t binCount() const { return magnitudes.size(); }
    double binWidth() const { return sampleRate / static_cast<double>(fftSize); }
    double magnitude(std::size_t bin) const { return magnitudes[bin]; }

    // Strongest bin within `halfWidthHz` of `hz`, as amplitude of a sine
    // (1.0 = a full-scale sine of peak 1), and the same in dB.
    double peakAmplitudeNear(double hz, double halfWidthHz) const;
    double peakDbNear(double hz, double halfWidthHz) const;

    // Aliases of a periodic tone: the strongest bin that lies farther than
    // `guardHz` from DC and from every harmonic of `fundamentalHz` below half
    // the sample rate. Levels are in dB relative to the fundamental's peak.
    struct AliasReport {
        double fundamentalDb = 0.0;
        double strongestAliasRelativeDb = 0.0;
        double strongestAliasHz = 0.0;
    };
    AliasReport aliases(double fundamentalHz, double guardHz) const;

private:
    double sampleRate;
    std::size_t fftSize = 0;
    double windowGain = 1.0;         // sum of window samples / 2: maps a bin to sine amplitude
    std::vector<double> magnitudes;  // |X[k]|, k = 0 .. fftSize / 2
};

double amplitudeToDb(double amplitude);
