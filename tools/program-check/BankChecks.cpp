/*
 * Judges a bank of sound programs by figures already measured from their renders and returns each
 * failure as a readable line. checkBank first tests every program on its own, remembering the
 * quietest and loudest sustained ones, then checks the span between those two and finally compares
 * the fingerprints pair by pair. An empty result means that no limit was broken. closestPair uses
 * the same distance without a limit, to tell how near the two most similar programs are. Nothing
 * is kept between calls.
 */
#include "tools/program-check/BankChecks.h"

#include <algorithm>
#include <cstdio>

#include "tools/program-check/TechniqueTable.h"

namespace {

std::string label(const CheckedProgram& program) {
    return std::to_string(program.number) + " \"" + program.name + "\"";
}

// The pattern must hold exactly one conversion for a double; %% is allowed. Text beyond 63
// characters is cut, so names are joined on outside.
std::string format(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

}  // namespace

const char* renderName(PeakRender render) {
    switch (render) {
        case PeakRender::Phrase:
            return "phrase";
        case PeakRender::HeldNote:
            return "held C3";
        case PeakRender::Chord:
            return "chord";
    }
    return "?";
}

// A negative first marks that no pair has been taken yet, so program numbers must not be negative.
// On a tie the earlier pair stays. Fewer than two programs return the default ClosestPair.
ClosestPair closestPair(const std::vector<CheckedProgram>& programs) {
    ClosestPair closest;
    for (std::size_t a = 0; a < programs.size(); ++a) {
        // Starting after a visits each pair once and never compares a program with itself: four
        // programs make six comparisons.
        for (std::size_t b = a + 1; b < programs.size(); ++b) {
            const double distance =
                fingerprintDistanceDb(programs[a].fingerprint, programs[b].fingerprint);
            if (closest.first < 0 || distance < closest.distanceDb) {
                closest = {programs[a].number, programs[b].number, distance};
            }
        }
    }
    return closest;
}

std::vector<std::string> checkBank(const std::vector<CheckedProgram>& programs,
                                   const CheckLimits& limits) {
    std::vector<std::string> failures;
    // Both point into programs and stay null until a sustained program turns up.
    const CheckedProgram* quietest = nullptr;
    const CheckedProgram* loudest = nullptr;
    for (const CheckedProgram& program : programs) {
        const SignalFigures& f = program.figures;
        const std::string who = label(program);
        if (!f.finite) {
            failures.push_back(who + ": the render holds NaN or infinite samples");
            // Comparisons with NaN are false, so the checks below could pass such a render
            // unnoticed. Skipping also keeps it out of the loudness span.
            continue;
        }
        if (f.rmsDb < limits.audibleRmsDb || f.peakDb < limits.audiblePeakDb) {
            failures.push_back(who + ": hardly audible" + format(" (RMS %.1f dBFS", f.rmsDb) +
                               format(", peak %.1f dBFS)", f.peakDb));
        }
        // Each render is judged separately, so one program can add several lines. A peak exactly
        // at the ceiling passes.
        for (const PeakReading& peak : program.peaks) {
            if (peak.truePeakDb > limits.truePeakCeilingDb) {
                failures.push_back(who + ": the " + renderName(peak.render) + " at velocity " +
                                   std::to_string(peak.velocity) +
                                   format(" peaks at %+.2f dBTP", peak.truePeakDb) +
                                   format(", above %.1f dBTP", limits.truePeakCeilingDb));
            }
        }
        // A negative decay time means that the level never fell 60 dB within the render. It needs
        // its own test, since it would otherwise count as shorter than the limit.
        if (program.kind == ProgramKind::Drum &&
            (f.decaySeconds < 0.0 || f.decaySeconds > limits.drumDecaySeconds)) {
            failures.push_back(who + ": a hit does not fall 60 dB within " +
                               format("%.1f s", limits.drumDecaySeconds) +
                               (f.decaySeconds < 0.0 ? std::string(" (not within the render)")
                                                     : format(" (%.2f s)", f.decaySeconds)));
        }
        // The share is a fraction, printed as a percentage: 0.42 becomes 42 %. A share equal to
        // the limit fails.
        if (program.kind == ProgramKind::Bass && f.lowEnergyShare <= limits.bassLowShare) {
            failures.push_back(who + format(": only %.0f %% of the energy below 500 Hz",
                                            100.0 * f.lowEnergyShare));
        }
        if (isSustainedKind(program.kind)) {
            // Two separate tests, because the first sustained program becomes both quietest and
            // loudest.
            if (quietest == nullptr || f.rmsDb < quietest->figures.rmsDb) quietest = &program;
            if (loudest == nullptr || f.rmsDb > loudest->figures.rmsDb) loudest = &program;
        }
        for (const TechniqueRule* rule : rulesForProgram(program.number, program.name)) {
            if (!rule->holds(program.values.data())) {
                failures.push_back(who + ": its name says \"" + rule->word + "\" but it lacks " +
                                   rule->requirement);
            }
        }
    }
    // Both pointers are set by the same program, so one null test covers them. Levels of -12 and
    // -20.5 dBFS span 8.5 dB; a single program spans 0.
    if (quietest != nullptr &&
        loudest->figures.rmsDb - quietest->figures.rmsDb > limits.sustainedBandDb) {
        failures.push_back("sustained sounds span " +
                           format("%.1f dB", loudest->figures.rmsDb - quietest->figures.rmsDb) +
                           " of RMS, from " + label(*quietest) +
                           format(" (%.1f dBFS)", quietest->figures.rmsDb) + " to " +
                           label(*loudest) + format(" (%.1f dBFS)", loudest->figures.rmsDb) +
                           ", more than " + format("%.0f dB", limits.sustainedBandDb));
    }
    for (std::size_t a = 0; a < programs.size(); ++a) {
        for (std::size_t b = a + 1; b < programs.size(); ++b) {
            const double distance =
                fingerprintDistanceDb(programs[a].fingerprint, programs[b].fingerprint);
            // Every pair under the limit is reported, so three programs that are all alike give
            // three lines.
            if (distance < limits.distinctDb) {
                failures.push_back(label(programs[a]) + " and " + label(programs[b]) +
                                   format(" render alike (%.2f dB apart)", distance));
            }
        }
    }
    return failures;
}
