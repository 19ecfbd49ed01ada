#pragma once

#include <vector>

// Radix-2 complex FFT in place, double precision; the size must be a power
// of two. inverse = true computes the unscaled inverse transform.
void fftInPlace(std::vector<double>& re, std::vector<double>& im, bool inverse = false);

// The smallest power of two that is at least n.
std::size_t powerOfTwoAtLeast(std::size_t n);

// Power spectrum |X[k]|^2, k = 0 .. size/2, of `size` samples from `start` of
// the signal (zeros past its end), shaped by a Hann window.
std::vector<double> hannPowerSpectrum(const std::vector<float>& signal, std::size_t start,
                                      std::size_t size);
