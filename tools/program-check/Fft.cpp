/*
 * Turns stretches of signal into spectra. A stretch is windowed and zero-filled to the size asked
 * for, transformed in place and reduced to power values up to half the sample rate. The transform
 * relies on its caller for a power-of-two size, which powerOfTwoAtLeast can supply, and keeps no
 * state between calls.
 */
#include "tools/program-check/Fft.h"

#include <cmath>
#include <numbers>
#include <utility>

void fftInPlace(std::vector<double>& re, std::vector<double>& im, bool inverse) {
    const std::size_t n = re.size();
    // Reorders the input so that element i lands at its index with the bits reversed. j counts in
    // mirrored binary, carrying downwards from the top bit: for n = 8 it runs 4, 2, 6, 1, 5, 3, 7.
    // Swapping only when i < j keeps a pair from being swapped back.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; (j & bit) != 0; bit >>= 1) j ^= bit;
        j |= bit;
        if (i < j) {
            std::swap(re[i], re[j]);
            std::swap(im[i], im[j]);
        }
    }
    const double sign = inverse ? 1.0 : -1.0;
    for (std::size_t length = 2; length <= n; length <<= 1) {
        const double angle = sign * 2.0 * std::numbers::pi / static_cast<double>(length);
        const double stepRe = std::cos(angle);
        const double stepIm = std::sin(angle);
        for (std::size_t i = 0; i < n; i += length) {
            double wRe = 1.0;
            double wIm = 0.0;
            for (std::size_t k = 0; k < length / 2; ++k) {
                const std::size_t a = i + k;
                const std::size_t b = a + length / 2;
                const double tRe = re[b] * wRe - im[b] * wIm;
                const double tIm = re[b] * wIm + im[b] * wRe;
                re[b] = re[a] - tRe;
                im[b] = im[a] - tIm;
                re[a] += tRe;
                im[a] += tIm;
                // Rotates the factor by one step instead of calling cos and sin for each k.
                const double nextRe = wRe * stepRe - wIm * stepIm;
                wIm = wRe * stepIm + wIm * stepRe;
                wRe = nextRe;
            }
        }
    }
}

std::size_t powerOfTwoAtLeast(std::size_t n) {
    std::size_t size = 1;
    while (size < n) size <<= 1;
    return size;
}

std::vector<double> hannPowerSpectrum(const std::vector<float>& signal, std::size_t start,
                                      std::size_t size) {
    std::vector<double> re(size, 0.0);
    std::vector<double> im(size, 0.0);
    for (std::size_t i = 0; i < size && start + i < signal.size(); ++i) {
        const double window = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) /
                                                   static_cast<double>(size));
        re[i] = window * signal[start + i];
    }
    fftInPlace(re, im);
    std::vector<double> power(size / 2 + 1);
    for (std::size_t k = 0; k < power.size(); ++k) power[k] = re[k] * re[k] + im[k] * im[k];
    return power;
}
