// quorvel2-program-check: renders every designed program of bank A through the
// plug-in library (loaded like any host loads it) with a phrase that suits its
// kind, a held note and a held chord, at velocity 100 and 127, measures each
// render, writes the figures and a spectrogram picture per program, and checks
// the bank. Exit status 0 when every check passes.
//
//   quorvel2-program-check [--plugin LIB.so] [--out FOLDER]

#include <sys/stat.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "plugin/ProgramRecord.h"
#include "tools/program-check/BankChecks.h"
#include "tools/program-check/CheckPhrases.h"
#include "tools/program-check/SignalFigures.h"
#include "tools/program-check/Spectrogram.h"
#include "tools/render/PluginHost.h"
#include "tools/render/RenderError.h"
#include "tools/render/SequencePlayer.h"
#include "tools/render/ToolMain.h"

namespace {

// Names the tool in runTool, which receives run as the function to carry out.
constexpr const char* kToolName = "quorvel2-program-check";
constexpr double kSampleRate = 44100.0;
// Used both to configure the host and as the upper limit of a block in render, so no block is
// longer than the host was told to expect.
constexpr int kBlockSize = 512;
// Upper limit of the loop in run, which also stops at host.numPrograms(). A library with fewer
// programs is checked for those it has.
constexpr int kDesignedCount = 64;

struct Options {
    // Not empty once parseOptions has returned, since it throws otherwise.
    std::string pluginPath;
    std::string outFolder;  // empty: figures to the terminal only
};

Options parseOptions(int argc, char** argv) {
    Options options;
#ifdef QUORVEL2_BUILD_PLUGIN_PATH
    // Only a default: it is set before the arguments are read, so --plugin replaces it.
    options.pluginPath = QUORVEL2_BUILD_PLUGIN_PATH;
#endif
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // Requiring a following argument sends a trailing "--out" without a value to the usage
        // error instead of reading past argv. When an option is repeated, the last value wins.
        if ((option == "--plugin" || option == "--out") && i + 1 < argc) {
            (option == "--plugin" ? options.pluginPath : options.outFolder) = argv[++i];
        } else {
            throw usageError("unknown option " + quoted(option) +
                             "; usage: quorvel2-program-check [--plugin LIB.so] [--out FOLDER]");
        }
    }
    if (options.pluginPath.empty()) throw usageError("give the plug-in library with --plugin");
    return options;
}

// Selects the program and plays the phrase to totalFrames, collecting both channels. It leaves
// that program selected in the host, and the host must already be configured and started.
RenderedAudio render(PluginHost& host, int program, const CheckPhrase& phrase) {
    host.setProgram(program);
    RenderedAudio audio;
    audio.sampleRate = kSampleRate;
    SequencePlayer player(host, phrase.sequence);
    while (player.position() < phrase.totalFrames) {
        // The last block is cut to what remains. For 44100 frames, 86 blocks of 512 cover 44032
        // and the last one plays 68.
        const int frames =
            static_cast<int>(std::min<int64_t>(kBlockSize, phrase.totalFrames - player.position()));
        player.playBlock(frames);
        audio.left.insert(audio.left.end(), host.output(0), host.output(0) + frames);
        // A plug-in with one output has it copied to both sides, so left and right end up with the
        // same length.
        const float* right = host.output(host.numOutputs() > 1 ? 1 : 0);
        audio.right.insert(audio.right.end(), right, right + frames);
    }
    return audio;
}

// Builds a file name from number and name: 7 and "Soft Pad 2" give "07-Soft-Pad-2". The number
// keeps apart two programs whose names reduce to the same text.
std::string fileStem(int number, const std::string& name) {
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "%02d-", number);
    std::string stem = prefix;
    for (char c : name) {
        // Slashes, spaces and dots become dashes, so a name cannot add a folder level to the path.
        // The test is per byte, so a character of two UTF-8 bytes gives two dashes.
        const bool plain =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        stem += plain ? c : '-';
    }
    return stem;
}

// Zero is a real time and prints as "0.00"; a negative value marks a time that has no figure and
// prints as text instead.
std::string seconds(double value) {
    if (value < 0.0) return "> tail";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// "-6.2 / -4.0": a render's true peaks at each check velocity.
std::string peakCell(const CheckedProgram& program, PeakRender render) {
    // Readings are joined in the order measurePeaks stored them, which follows kCheckVelocities,
    // the same order figuresTable names above the table. A program without readings of this kind,
    // such as the chord of a drum, gets "-".
    std::string cell;
    for (const PeakReading& peak : program.peaks) {
        if (peak.render != render) continue;
        char text[32];
        std::snprintf(text, sizeof text, "%s%+.1f", cell.empty() ? "" : " / ", peak.truePeakDb);
        cell += text;
    }
    return cell.empty() ? "-" : cell;
}

std::string figuresTable(const std::vector<CheckedProgram>& programs) {
    std::string velocities;
    for (int velocity : kCheckVelocities) {
        velocities += (velocities.empty() ? "" : " / ") + std::to_string(velocity);
    }
    std::string table =
        "| # | Name | Kind | Phrase dBTP | Held C3 dBTP | Chord dBTP | RMS dBFS | "
        "Onset s | Decay s | Centroid Hz | < 500 Hz | f0 Hz |\n"
        "|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    // The sentence goes in front with a blank line after it, because a Markdown table has to start
    // its own block.
    table = "True peaks at velocity " + velocities + ".\n\n" + table;
    for (const CheckedProgram& p : programs) {
        const SignalFigures& f = p.figures;
        char row[320];
        // The temporary strings behind the c_str() calls live until snprintf returns. The row
        // holds 319 characters at most, so another column may need a larger buffer. The
        // fundamental is rounded to tenths first: 130.81 becomes 1308, then 130.8, and the first
        // five characters of "130.800000" are shown.
        std::snprintf(
            row, sizeof row,
            "| %d | %s | %s | %s | %s | %s | %.1f | %s | %s | %.0f | %.0f %% | %s |\n", p.number,
            p.name.c_str(), kindName(p.kind), peakCell(p, PeakRender::Phrase).c_str(),
            peakCell(p, PeakRender::HeldNote).c_str(), peakCell(p, PeakRender::Chord).c_str(),
            f.rmsDb, seconds(f.onsetSeconds).c_str(), seconds(f.decaySeconds).c_str(), f.centroidHz,
            100.0 * f.lowEnergyShare,
            p.fundamentalHz > 0.0
                ? std::to_string(std::lround(p.fundamentalHz * 10) / 10.0).substr(0, 5).c_str()
                : "-");
        table += row;
    }
    return table;
}

// The true peaks of the phrase, the held note and (but for drums) the chord at
// each check velocity; at the written velocity the phrase and the held note
// are the renders measured already.
std::vector<PeakReading> measurePeaks(PluginHost& host, int number, ProgramKind kind,
                                      const RenderedAudio& phrase, const RenderedAudio& held) {
    std::vector<PeakReading> peaks;
    for (int velocity : kCheckVelocities) {
        const bool written = velocity == kWrittenVelocity;
        // Only the chosen branch is evaluated, so a new render is made just for velocities other
        // than the written one. This relies on the caller having rendered both arguments at
        // kWrittenVelocity.
        const double phrasePeak =
            written ? truePeakDb(phrase)
                    : truePeakDb(render(host, number, phraseForKind(kind, kSampleRate, velocity)));
        const double heldPeak =
            written ? truePeakDb(held)
                    : truePeakDb(render(host, number, probePhrase(kSampleRate, velocity)));
        peaks.push_back({PeakRender::Phrase, velocity, phrasePeak});
        peaks.push_back({PeakRender::HeldNote, velocity, heldPeak});
        // No earlier render of the chord exists, so it is rendered at every check velocity, the
        // written one included.
        if (isPlayedAsChord(kind)) {
            peaks.push_back({PeakRender::Chord, velocity,
                             truePeakDb(render(host, number, chordPhrase(kSampleRate, velocity)))});
        }
    }
    return peaks;
}

// Collects name, values, figures and peaks for each program first, then reports and checks them
// together, since the bank checks and the closest pair need the complete list.
int run(int argc, char** argv) {
    const Options options = parseOptions(argc, argv);
    // The result is not examined, so a folder that already exists is accepted. Only the last part
    // of the path is created; its parents must exist.
    if (!options.outFolder.empty()) mkdir(options.outFolder.c_str(), 0755);

    PluginHost host(options.pluginPath);
    host.configure(kSampleRate, kBlockSize);
    host.start();
    // Does not depend on the program's kind, so one phrase serves the whole loop.
    const CheckPhrase probe = probePhrase(kSampleRate);
    std::vector<CheckedProgram> programs;
    std::vector<std::string> problems;
    for (int n = 0; n < kDesignedCount && n < host.numPrograms(); ++n) {
        CheckedProgram program;
        program.number = n;
        program.kind = programKind(n);
        // The name and the parameters are read from the host's current program, so it must be
        // selected before them.
        host.setProgram(n);
        program.name = host.programName();
        // Stored in id order, so values[i] is the parameter with id i, the way the technique rules
        // look them up.
        for (int i = 0; i < ProgramRecord::kValueCount; ++i)
            program.values.push_back(host.parameter(i));

        const CheckPhrase phrase = phraseForKind(program.kind, kSampleRate);
        const RenderedAudio audio = render(host, n, phrase);
        program.figures = measureSignal(audio, phrase);

        const RenderedAudio heldAudio = render(host, n, probe);
        const std::vector<float> held = heldAudio.mono();
        // Pitch and fingerprint come from the held note, which is the same for every program,
        // whereas the phrase changes with the kind.
        program.fundamentalHz = fundamentalHz(held, kSampleRate, std::size_t(0.4 * kSampleRate),
                                              std::size_t(1.4 * kSampleRate));
        program.fingerprint = bandFingerprint(held, kSampleRate);
        program.peaks = measurePeaks(host, n, program.kind, audio, heldAudio);

        if (!options.outFolder.empty()) {
            std::string problem;
            const std::string path = options.outFolder + "/" + fileStem(n, program.name) + ".png";
            // A picture that cannot be written does not end the run; its message joins the
            // failures below and makes the exit status 1.
            if (!writeSpectrogramPng(audio.mono(), kSampleRate, path, problem))
                problems.push_back(problem);
        }
        programs.push_back(std::move(program));
    }
    // The last use of the host: everything after this works on the collected records.
    host.stop();

    const std::string table = figuresTable(programs);
    std::fputs(table.c_str(), stdout);
    if (!options.outFolder.empty()) {
        // The temporary stream is flushed and closed at the end of this statement.
        std::ofstream(options.outFolder + "/figures.md") << table;
    }
    std::vector<std::string> failures = checkBank(programs);
    failures.insert(failures.end(), problems.begin(), problems.end());
    for (const std::string& failure : failures) std::printf("FAIL %s\n", failure.c_str());
    // Printed for information only; it does not affect the exit status. A negative first index
    // means there is no pair to show.
    const ClosestPair closest = closestPair(programs);
    if (closest.first >= 0) {
        std::printf("closest pair: %d and %d, %.1f dB apart\n", closest.first, closest.second,
                    closest.distanceDb);
    }
    std::printf("%zu programs checked, %zu problems\n", programs.size(), failures.size());
    return failures.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) { return runTool(kToolName, run, argc, argv, false); }
