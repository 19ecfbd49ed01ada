#pragma once

// The command line of quorvel2-render, parsed and checked as far as that is
// possible without the plug-in (program and parameter names are resolved
// against the loaded plug-in later).

#include <optional>
#include <string>
#include <vector>

// One --set NAME=VALUE: the parameter as typed (short name or index) and its
// value, already checked to lie in 0..1.
struct ParameterSetting {
    std::string parameter;
    float value = 0.0f;
};

struct RenderOptions {
    static constexpr int kDefaultSampleRate = 44100;
    static constexpr int kDefaultBlockSize = 512;
    static constexpr double kDefaultTailSeconds = 2.0;
    // The plug-in accepts rates in this range and ignores others, which would
    // silently render at the wrong pitch; the tool refuses them instead.
    static constexpr int kMinSampleRate = 8000;
    static constexpr int kMaxSampleRate = 384000;
    static constexpr int kMaxBlockSize = 65536;
    // Upper bound of a whole render, so that a broken file or a typing error
    // cannot start an endless job.
    static constexpr double kMaxRenderSeconds = 7200.0;

    std::string midiFile;                    // empty: the built-in demo phrase
    std::optional<int> program;              // 0..511
    std::string programText;                 // as typed, for messages
    std::vector<ParameterSetting> settings;  // in command-line order
    int sampleRate = kDefaultSampleRate;
    int blockSize = kDefaultBlockSize;
    double tailSeconds = kDefaultTailSeconds;
    std::string outPath;     // empty: derived from the input
    std::string pluginPath;  // empty: the default library
    bool showHelp = false;
    bool listParameters = false;
};

// Parses argv; throws a usage RenderError that names the bad option or value.
RenderOptions parseRenderOptions(int argc, char** argv);

// "A-1" .. "D-128" to 0..511 (bank letter times 128 plus number minus one);
// nothing for any other text.
std::optional<int> parseProgramNumber(const std::string& text);

// 0..511 back to "A-1" .. "D-128".
std::string programLabel(int number);

// The help text.
const char* renderUsage();
