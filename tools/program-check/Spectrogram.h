#pragma once

// A spectrogram picture of a render: time to the right, frequency upwards on
// a logarithmic axis from 30 Hz to 20 kHz, level as colour from -100 dBFS
// (black) through blue, red and yellow to 0 dBFS (white). Written as PNG.

#include <string>
#include <vector>

// Returns false with a message when the file cannot be written.
bool writeSpectrogramPng(const std::vector<float>& signal, double sampleRate,
                         const std::string& path, std::string& problem);
