// quorvel2-render: a small command-line VST 2 host that plays a Standard MIDI
// File (or the built-in demo phrase) through the Quorvel 2 plug-in library and
// writes the result as a WAV file.

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/render/DemoPhrase.h"
#include "tools/render/MidiFileReader.h"
#include "tools/render/PluginHost.h"
#include "tools/render/ProgressDisplay.h"
#include "tools/render/RenderError.h"
#include "tools/render/RenderOptions.h"
#include "tools/render/SequencePlayer.h"
#include "tools/render/ToolMain.h"
#include "tools/render/WavFileWriter.h"

namespace {

constexpr const char* kToolName = "quorvel2-render";
constexpr const char* kLibraryName = "Quorvel2.so";
constexpr const char* kDemoOutput = "quorvel2-demo.wav";

// stat() follows symbolic links, so a link to a library counts as a file, while a folder does not.
bool isFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Resolves links and ".." parts. A path that cannot be resolved, such as one that does not exist,
// gives an empty string, which callers have to handle.
std::string canonicalPath(const std::string& path) {
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : std::string();
}

std::string executableFolder() {
    char path[PATH_MAX] = {};
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) {
        return ".";
    }
    // readlink() does not terminate its result, so the returned length decides where the text
    // ends.
    std::string text(path, static_cast<std::size_t>(length));
    const auto slash = text.rfind('/');
    return slash == std::string::npos ? "." : text.substr(0, slash);
}

// The library next to an installed tool (prefix/bin and prefix/lib/vst), else
// the one built together with the tool.
std::string defaultPluginPath() {
    // For a tool in /usr/bin this is /usr/bin/../lib/vst/Quorvel2.so; the ".." disappears when the
    // path is made canonical below.
    std::vector<std::string> candidates{executableFolder() + "/../lib/vst/" + kLibraryName};
#ifdef QUORVEL2_BUILD_PLUGIN_PATH
    candidates.push_back(QUORVEL2_BUILD_PLUGIN_PATH);
#endif
    std::string looked;
    for (const std::string& candidate : candidates) {
        if (isFile(candidate)) {
            const std::string canonical = canonicalPath(candidate);
            return canonical.empty() ? candidate : canonical;
        }
        // Each miss is remembered so that the error can list the places tried.
        looked += (looked.empty() ? "" : ", ") + candidate;
    }
    throw RenderError(std::string("cannot find the plug-in library ") + kLibraryName +
                      " (looked for " + looked +
                      "); build it first (./scripts/render does) or give --plugin PATH");
}

// The input's folder is dropped, so the result lands in the current folder: "songs/a.b.mid" gives
// "a.b.wav".
std::string defaultOutputPath(const std::string& midiFile) {
    if (midiFile.empty()) {
        return kDemoOutput;
    }
    const auto slash = midiFile.rfind('/');
    std::string name = slash == std::string::npos ? midiFile : midiFile.substr(slash + 1);
    const auto dot = name.rfind('.');
    // A dot in first place is part of the name, not an extension: ".mid" becomes ".mid.wav"
    // instead of just ".wav".
    if (dot != std::string::npos && dot > 0) {
        name.resize(dot);
    }
    return name + ".wav";
}

std::string lowerCase(std::string text) {
    // tolower() is undefined for negative values, so the characters are taken as unsigned.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A --set parameter to its index: a number is an index, anything else a short
// name as the plug-in reports it (exact first, then ignoring case).
int resolveParameter(const std::string& typed, const std::vector<std::string>& names) {
    const int count = static_cast<int>(names.size());
    if (!typed.empty() && typed.find_first_not_of("0123456789") == std::string::npos) {
        // Seven or more digits become -1 and fail the range test, so atol() never meets a number
        // too large for a long.
        const long index = typed.size() > 6 ? -1 : std::atol(typed.c_str());
        if (index < 0 || index >= count) {
            throw usageError("unknown parameter index " + typed +
                             ": the plug-in has parameters 0.." + std::to_string(count - 1));
        }
        return static_cast<int>(index);
    }
    auto matches = [&](bool ignoreCase) {
        std::vector<int> found;
        for (int i = 0; i < count; ++i) {
            const bool same =
                ignoreCase ? lowerCase(names[static_cast<std::size_t>(i)]) == lowerCase(typed)
                           : names[static_cast<std::size_t>(i)] == typed;
            if (same) {
                found.push_back(i);
            }
        }
        return found;
    };
    // If the plug-in had both "Cut" and "CUT", typing "Cut" would match exactly one, while "cut"
    // would fall through to the second pass, find both and be refused as ambiguous.
    std::vector<int> found = matches(false);
    if (found.empty()) {
        found = matches(true);
    }
    if (found.size() == 1) {
        return found.front();
    }
    if (found.empty()) {
        throw usageError("unknown parameter " + quoted(typed) +
                         " (--list-params shows the names; an index works too)");
    }
    std::string indices;
    for (int index : found) {
        indices += (indices.empty() ? "" : ", ") + std::to_string(index);
    }
    throw usageError("parameter name " + quoted(typed) + " is ambiguous (indices " + indices +
                     "); give the index instead");
}

// A name's place in the list is its parameter index; resolveParameter() depends on that.
std::vector<std::string> parameterNames(PluginHost& host) {
    std::vector<std::string> names;
    for (int i = 0; i < host.numParameters(); ++i) {
        names.push_back(host.parameterName(i));
    }
    return names;
}

// A parameter's value as the plug-in shows it: its display text, then its
// label when it has one.
std::string shownValue(PluginHost& host, int index) {
    std::string shown = host.parameterDisplay(index);
    const std::string label = host.parameterLabel(index);
    if (!label.empty()) {
        shown += " " + label;
    }
    return shown;
}

void listParameters(PluginHost& host) {
    std::printf("%-5s %-9s %-9s %s\n", "index", "name", "value", "shown as");
    for (int i = 0; i < host.numParameters(); ++i) {
        std::printf("%-5d %-9s %-9.4f %s\n", i, host.parameterName(i).c_str(),
                    static_cast<double>(host.parameter(i)), shownValue(host, i).c_str());
    }
}

// What render() measures for the summary. The peak is the largest absolute value among finite
// samples, with 1.0 as full scale, and nonFinite counts single samples, not frames.
struct RenderResult {
    float peak = 0.0f;
    int64_t nonFinite = 0;
    double wallSeconds = 0.0;
};

// Pulls the audio out of the plug-in one block at a time, interleaves it and passes it to the
// writer. It does not commit: that is left to the caller, so an exception on the way leaves the
// target untouched.
RenderResult render(PluginHost& host, const MidiSequence& sequence, const RenderOptions& options,
                    int64_t totalFrames, int channels, WavFileWriter& writer) {
    SequencePlayer player(host, sequence);
    // Sized for a full block and reused; a shorter last block fills only the front.
    std::vector<float> interleaved(static_cast<std::size_t>(options.blockSize * channels));
    RenderResult result;
    ProgressDisplay progress(totalFrames, options.sampleRate);

    host.start();
    for (int64_t position = 0; position < totalFrames;) {
        // The last block is cut to what remains: 1000 frames in blocks of 512 are played as 512
        // and 488.
        const int frames =
            static_cast<int>(std::min<int64_t>(options.blockSize, totalFrames - position));
        player.playBlock(frames);

        for (int c = 0; c < channels; ++c) {
            const float* samples = host.output(c);
            for (int i = 0; i < frames; ++i) {
                const float sample = samples[i];
                // The host keeps each channel in its own array. In stereo, frame 3 goes to places
                // 6 and 7.
                interleaved[static_cast<std::size_t>(i * channels + c)] = sample;
                // NaN and infinity are still written to the file but kept out of the peak, where a
                // single infinity would hide the real level.
                if (!std::isfinite(sample)) {
                    ++result.nonFinite;
                } else {
                    result.peak = std::max(result.peak, std::fabs(sample));
                }
            }
        }
        writer.write(interleaved.data(), frames);
        position += frames;
        progress.update(position);
    }
    host.stop();
    progress.finish();
    result.wallSeconds = progress.elapsedSeconds();
    return result;
}

// Settles options, input, program, parameters and length before the writer exists, so a mistake in
// any of them ends the run without creating a temporary file. Errors leave as exceptions, which
// runTool() turns into a message and an exit status.
int run(int argc, char** argv) {
    const RenderOptions options = parseRenderOptions(argc, argv);
    if (options.showHelp) {
        std::fputs(renderUsage(), stdout);
        return 0;
    }

    const double rate = options.sampleRate;
    MidiSequence sequence;
    // Listing parameters needs no music, so the sequence stays empty in that case.
    if (!options.listParameters) {
        sequence = options.midiFile.empty()
                       ? demoPhrase(rate)
                       : readMidiFile(options.midiFile, rate, RenderOptions::kMaxRenderSeconds);
    }
    const std::string outPath =
        options.outPath.empty() ? defaultOutputPath(options.midiFile) : options.outPath;
    // Comparing resolved paths also catches "./a.mid" against "a.mid", or a symbolic link to the
    // input. An output that does not exist yet resolves to an empty string, which differs from the
    // path of an existing MIDI file.
    if (!options.midiFile.empty() && canonicalPath(outPath) == canonicalPath(options.midiFile)) {
        throw usageError("output " + quoted(outPath) + " would overwrite the MIDI file");
    }

    const std::string pluginPath =
        options.pluginPath.empty() ? defaultPluginPath() : options.pluginPath;
    PluginHost host(pluginPath);
    if (options.listParameters) {
        listParameters(host);
        return 0;
    }
    host.configure(rate, options.blockSize);

    if (options.program) {
        const int number = *options.program;
        // Numbers count from 0, so with 128 programs the highest accepted one is 127.
        if (number >= host.numPrograms()) {
            throw usageError("unknown program " + quoted(options.programText) +
                             ": the plug-in has only " + std::to_string(host.numPrograms()) +
                             " programs");
        }
        host.setProgram(number);
        // Asking the plug-in afterwards shows whether it really switched; otherwise the render
        // would go on with the wrong sound.
        if (host.program() != number) {
            throw RenderError("the plug-in did not select program " + quoted(options.programText));
        }
    }

    const std::vector<std::string> names = parameterNames(host);
    std::vector<std::string> settingLines;
    // This has to follow the program change, because a VST 2 program normally brings its own
    // parameter values and would overwrite these. Settings are applied in list order, so the last
    // one for a parameter wins.
    for (const ParameterSetting& setting : options.settings) {
        const int index = resolveParameter(setting.parameter, names);
        host.setParameter(index, setting.value);
        char line[160];
        // The shown value is read back right after setting it, so it is the plug-in's own view at
        // that moment. A line beyond 159 characters is cut.
        std::snprintf(line, sizeof line, "%s (%d) = %g, shown as %s",
                      names[static_cast<std::size_t>(index)].c_str(), index,
                      static_cast<double>(setting.value), shownValue(host, index).c_str());
        settingLines.push_back(line);
    }

    // The tail lets notes ring out after the last event: 2.5 s at 48000 Hz adds 120000 frames.
    const int64_t tailFrames = std::llround(options.tailSeconds * rate);
    const int64_t totalFrames = sequence.lastEventFrame() + tailFrames;
    if (totalFrames <= 0) {
        throw usageError("nothing to render: the input ends at 0 s; give a --tail above 0");
    }
    // Checked again here because the tail can push a sequence past the limit.
    if (static_cast<double>(totalFrames) / rate > RenderOptions::kMaxRenderSeconds) {
        char text[160];
        std::snprintf(text, sizeof text, "the render would last %.0f s, longer than %.0f s",
                      static_cast<double>(totalFrames) / rate, RenderOptions::kMaxRenderSeconds);
        throw usageError(text);
    }

    // Of a plug-in with more than two outputs only the first two are kept; one with a single
    // output gives a mono file.
    const int channels = std::min(host.numOutputs(), 2);
    WavFileWriter writer(outPath, channels, options.sampleRate);
    const RenderResult result = render(host, sequence, options, totalFrames, channels, writer);
    // Comes before the summary, so "Rendered" and "Wrote" are printed only once the target is in
    // place.
    writer.commit();

    // The clamp keeps the number handed to programLabel() within 0 to 511, whatever the plug-in
    // reports.
    const std::string programText = programLabel(std::clamp(host.program(), 0, 511));
    const double seconds = static_cast<double>(totalFrames) / rate;
    std::printf("Rendered %s\n",
                options.midiFile.empty()
                    ? sequence.getDescription().c_str()
                    : (quoted(options.midiFile) + " (" + sequence.getDescription() + ")").c_str());
    std::printf("  plug-in  %s by %s, program %s \"%s\"\n", host.effectName().c_str(),
                host.vendorName().c_str(), programText.c_str(), host.programName().c_str());
    std::printf("           %s\n", pluginPath.c_str());
    for (const std::string& line : settingLines) {
        std::printf("  set      %s\n", line.c_str());
    }
    std::printf("  length   %.2f s (%lld frames at %d Hz, %s, block %d)\n", seconds,
                static_cast<long long>(totalFrames), options.sampleRate,
                channels == 2 ? "stereo" : "mono", options.blockSize);
    // The logarithm of 0 is minus infinity, so a zero peak is worded separately. A peak of 0.5
    // prints as -6.0 dBFS.
    if (result.peak > 0.0f) {
        std::printf("  peak     %.1f dBFS (%.3f)%s\n", 20.0 * std::log10(result.peak),
                    static_cast<double>(result.peak),
                    result.peak > 1.0f ? ", above full scale" : "");
    } else {
        std::printf("  peak     silence\n");
    }
    if (result.nonFinite > 0) {
        std::printf("  warning  %lld samples were not finite numbers (NaN or infinity)\n",
                    static_cast<long long>(result.nonFinite));
    }
    // The lower bound avoids dividing by zero when a render takes no measurable time. Ten seconds
    // of audio made in 0.5 s print as 20.0x.
    const double wall = std::max(result.wallSeconds, 1e-6);
    std::printf("  speed    %.1fx real time (%.2f s for %.2f s of audio)\n", seconds / wall, wall,
                seconds);
    std::printf("Wrote %s\n", outPath.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return runTool(kToolName, run, argc, argv, true); }
