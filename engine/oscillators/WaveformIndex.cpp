/*
 * Holds the long and short texts of the waveform choices, both in waveform-index order, so
 * reordering the enum means reordering both arrays.
 */
#include "engine/oscillators/WaveformIndex.h"

const char* const waveformLongTexts[waveformCount] = {
    "Sine (Low Quality)",     "Sine (Middle Quality)",     "Sine (High Quality)",
    "Triangle (Low Quality)", "Triangle (Middle Quality)", "Triangle (High Quality)",
    "Sawtooth (Low Quality)", "Sawtooth (Middle Quality)", "Sawtooth (High Quality)",
    "Pulse (Low Quality)",    "Pulse (Middle Quality)",    "Pulse (High Quality)",
};

// Index 7 is shape 2 (Saw) with quality 1 (Middle), since 3 x 2 + 1 = 7, and gives "SawM".
const char* const waveformShortTexts[waveformCount] = {
    "SinL", "SinM", "SinH", "TriL",   "TriM",   "TriH",
    "SawL", "SawM", "SawH", "PulseL", "PulseM", "PulseH",
};
