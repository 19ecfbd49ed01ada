#pragma once

// The figures the program check measures on a rendered phrase: level, when
// the sound starts and how it dies away, where its spectrum lies, the pitch of
// a held note, the true peak of a render, and a coarse picture of the
// spectrum over time by which two programs are compared.

#include <cstdint>
#include <vector>

#include "tools/program-check/CheckPhrases.h"

struct RenderedAudio {
    double sampleRate = 44100.0;
    std::vector<float> left;
    std::vector<float> right;

    std::vector<float> mono() const;  // (left + right) / 2
};

struct SignalFigures {
    bool finite = true;         // no NaN or infinity anywhere
    double peakDb = -200.0;     // dBFS, the larger of both channels
    double rmsDb = -200.0;      // dBFS, from the first note to the last release
    double onsetSeconds = -1;   // from the first note until within 12 dB of the loudest 10 ms
    double decaySeconds = -1;   // see measureSignal; -1: not within the render
    double centroidHz = 0.0;    // of the energy from the first note to 0.5 s after the last release
    double lowEnergyShare = 0;  // the part of that energy below 500 Hz
};

// Decay: for a phrase of single hits, the longest time from a hit until its
// level stays 60 dB below that hit's loudest 10 ms; for any other phrase, the
// time from the last release until the level stays 60 dB below the loudest
// 10 ms of the whole render.
SignalFigures measureSignal(const RenderedAudio& audio, const CheckPhrase& phrase);

// The fundamental of a periodic stretch [from, to) of a signal by its
// autocorrelation, 30 Hz .. 2 kHz; 0 when the stretch is not periodic enough.
double fundamentalHz(const std::vector<float>& signal, double sampleRate, std::size_t from,
                     std::size_t to);

// Band levels in dB (24 bands from 40 Hz to 16 kHz) per 2048-sample frame.
std::vector<double> bandFingerprint(const std::vector<float>& signal, double sampleRate);

// Mean level difference in dB over the cells where either print is audible;
// programs that render alike come out below about 1 dB.
double fingerprintDistanceDb(const std::vector<double>& a, const std::vector<double>& b);

// dBTP, the larger of both channels' true peaks (see TruePeak.h).
double truePeakDb(const RenderedAudio& audio);

double powerToDb(double power);
