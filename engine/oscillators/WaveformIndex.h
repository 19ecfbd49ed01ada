#pragma once

// The twelve waveform choices of an oscillator, numbered 3 x shape +
// quality: shapes Sin, Tri, Saw, Pulse; qualities Low, Middle, High.
enum WaveformIndex : int {
    waveformSinLow = 0,
    waveformSinMiddle,
    waveformSinHigh,
    waveformTriLow,
    waveformTriMiddle,
    waveformTriHigh,
    waveformSawLow,
    waveformSawMiddle,
    waveformSawHigh,
    waveformPulseLow,
    waveformPulseMiddle,
    waveformPulseHigh,
};

inline constexpr int waveformCount = 12;
inline constexpr int waveformQualityCount = 3;

enum WaveformShape : int { shapeSin = 0, shapeTri, shapeSaw, shapePulse };
enum WaveformQuality : int { qualityLow = 0, qualityMiddle, qualityHigh };

constexpr int waveformIndexOf(int shape, int quality) { return 3 * shape + quality; }
constexpr int waveformShapeOf(int index) { return index / 3; }
constexpr int waveformQualityOf(int index) { return index % 3; }
