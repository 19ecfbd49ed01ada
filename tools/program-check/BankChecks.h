#pragma once

// The checks on the whole of bank A: each program's figures against the rules
// of its kind, its values against the technique its name names, and every
// pair of programs against each other.

#include <string>
#include <vector>

#include "tools/program-check/ProgramKinds.h"
#include "tools/program-check/SignalFigures.h"

// The renders whose true peak is checked, each at every check velocity.
enum class PeakRender { Phrase, HeldNote, Chord };
const char* renderName(PeakRender render);  // "phrase", "held C3", "chord"

struct PeakReading {
    PeakRender render = PeakRender::Phrase;
    int velocity = 100;
    double truePeakDb = -200.0;
};

struct CheckedProgram {
    int number = 0;
    std::string name;
    ProgramKind kind = ProgramKind::Pad;
    std::vector<float> values;        // parameters 0..143 as the plug-in holds them
    SignalFigures figures;            // of the phrase as written
    std::vector<PeakReading> peaks;   // its renders' true peaks
    double fundamentalHz = 0.0;       // of the held probe note, 0 when not periodic
    std::vector<double> fingerprint;  // of the probe note
};

struct CheckLimits {
    double truePeakCeilingDb = -1.0;
    double audibleRmsDb = -45.0;
    double audiblePeakDb = -30.0;
    double sustainedBandDb = 12.0;
    double drumDecaySeconds = 1.0;
    double bassLowShare = 0.5;
    double distinctDb = 1.5;
};

// The two programs whose probe renders lie closest, and how far apart (dB).
struct ClosestPair {
    int first = -1;
    int second = -1;
    double distanceDb = 0.0;
};
ClosestPair closestPair(const std::vector<CheckedProgram>& programs);

// One line per failed check, empty when the bank passes.
std::vector<std::string> checkBank(const std::vector<CheckedProgram>& programs,
                                   const CheckLimits& limits = {});
