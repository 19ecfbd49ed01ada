/*
 * Walks the arguments once, sorting them into flags, options with a value and one MIDI file name,
 * and hands each value to a small parser that checks its form and range. The first bad argument
 * throws a usage error, so the caller gets either a complete set of options or none. A repeated
 * option replaces its earlier value, except --set, which collects. Program names and numbers are
 * converted both ways here, so that other code can work with plain numbers.
 */
#include "tools/render/RenderOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "plugin/ProgramBanks.h"
#include "tools/render/RenderError.h"

namespace {

// The --program error message and the help text spell out A-1 .. D-128 by hand and have to change
// together with these values.
constexpr int kBankSize = ProgramBanks::kBankSize;
constexpr int kBankCount = ProgramBanks::kBankCount;

// A whole decimal number, nothing before or after it.
std::optional<long long> parseWhole(const std::string& text) {
    // For empty text strtoll stops at once, which is also the end of the text, so without this
    // test it would pass as 0.
    if (text.empty()) {
        return std::nullopt;
    }
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // errno catches numbers too large for long long, and the end pointer catches trailing text as
    // in "44100x".
    if (errno != 0 || end != text.c_str() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// A finite decimal number, nothing before or after it ("nan" and "inf" are
// refused so that they can never reach the plug-in).
std::optional<double> parseDecimal(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The text "inf" converts without an error, so isfinite has to refuse it; a number too large
    // for a double, such as 1e999, is caught by ERANGE.
    if (errno == ERANGE || end != text.c_str() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Both limits are themselves allowed: 8000 passes and 7999 does not. The separate test for zero
// and below only gives a clearer message.
int parseRate(const std::string& text) {
    const auto value = parseWhole(text);
    if (!value) {
        throw usageError("--rate " + quoted(text) + " is not a whole number of Hz");
    }
    if (*value <= 0) {
        throw usageError("--rate " + quoted(text) + " must be greater than 0");
    }
    if (*value < RenderOptions::kMinSampleRate || *value > RenderOptions::kMaxSampleRate) {
        throw usageError("--rate " + quoted(text) + " is outside " +
                         std::to_string(RenderOptions::kMinSampleRate) + ".." +
                         std::to_string(RenderOptions::kMaxSampleRate) + " Hz");
    }
    // The range check has already made sure that the value fits an int.
    return static_cast<int>(*value);
}

int parseBlock(const std::string& text) {
    const auto value = parseWhole(text);
    if (!value) {
        throw usageError("--block " + quoted(text) + " is not a whole number of frames");
    }
    if (*value <= 0) {
        throw usageError("--block " + quoted(text) + " must be greater than 0");
    }
    if (*value > RenderOptions::kMaxBlockSize) {
        throw usageError("--block " + quoted(text) + " is larger than " +
                         std::to_string(RenderOptions::kMaxBlockSize) + " frames");
    }
    return static_cast<int>(*value);
}

// Zero is allowed and ends the render without extra time. Only the tail is limited here, because
// the length of the music is not known yet.
double parseTail(const std::string& text) {
    const auto value = parseDecimal(text);
    if (!value) {
        throw usageError("--tail " + quoted(text) + " is not a number of seconds");
    }
    if (*value < 0.0) {
        throw usageError("--tail " + quoted(text) + " must not be negative");
    }
    if (*value > RenderOptions::kMaxRenderSeconds) {
        throw usageError("--tail " + quoted(text) + " is longer than the longest render (" +
                         std::to_string(static_cast<int>(RenderOptions::kMaxRenderSeconds)) +
                         " s)");
    }
    return *value;
}

ParameterSetting parseSetting(const std::string& text) {
    // Split at the last '=' so that a name could in principle hold one.
    const auto split = text.rfind('=');
    // An empty name is refused here; an empty value, as in "x=", is refused by parseDecimal below.
    if (split == std::string::npos || split == 0) {
        throw usageError("--set " + quoted(text) + " is not NAME=VALUE");
    }
    ParameterSetting setting;
    // "a=b=0.25" gives the parameter "a=b" and the value 0.25.
    setting.parameter = text.substr(0, split);
    const std::string valueText = text.substr(split + 1);
    const auto value = parseDecimal(valueText);
    if (!value) {
        throw usageError("--set " + quoted(text) + ": value " + quoted(valueText) +
                         " is not a number");
    }
    if (*value < 0.0 || *value > 1.0) {
        throw usageError("--set " + quoted(text) + ": value " + quoted(valueText) +
                         " is outside 0..1");
    }
    setting.value = static_cast<float>(*value);
    return setting;
}

}  // namespace

std::optional<int> parseProgramNumber(const std::string& text) {
    // The shortest valid text has three characters, as in "A-1". Testing the size first keeps the
    // access to text[1] in range.
    if (text.size() < 3 || text[1] != '-') {
        return std::nullopt;
    }
    const char bankLetter = text[0];
    int bank = -1;
    // Upper and lower case letters name the same bank, so "b-5" equals "B-5".
    if (bankLetter >= 'A' && bankLetter < 'A' + kBankCount) {
        bank = bankLetter - 'A';
    } else if (bankLetter >= 'a' && bankLetter < 'a' + kBankCount) {
        bank = bankLetter - 'a';
    } else {
        return std::nullopt;
    }
    const std::string digits = text.substr(2);
    // At most three digits can reach atoi, so it cannot overflow. Leading zeros are accepted:
    // "A-001" is A-1.
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 3) {
        return std::nullopt;
    }
    const int number = std::atoi(digits.c_str());
    if (number < 1 || number > kBankSize) {
        return std::nullopt;
    }
    // "B-5" gives 1 * 128 + 5 - 1 = 132, and "D-128" gives 3 * 128 + 127 = 511.
    return bank * kBankSize + number - 1;
}

// Inverse of parseProgramNumber: 132 / 128 = 1 gives B and 132 % 128 + 1 = 5 gives "B-5". The
// number must lie in 0..511, as it is not checked here.
std::string programLabel(int number) {
    const char bank = static_cast<char>('A' + number / kBankSize);
    return std::string(1, bank) + "-" + std::to_string(number % kBankSize + 1);
}

RenderOptions parseRenderOptions(int argc, char** argv) {
    RenderOptions options;
    bool optionsEnded = false;
    bool haveMidiFile = false;

    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A lone "-" counts as a file name, not as an option.
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
            if (haveMidiFile) {
                throw usageError("only one MIDI file can be rendered at a time (got " +
                                 quoted(options.midiFile) + " and " + quoted(arg) + ")");
            }
            options.midiFile = arg;
            haveMidiFile = true;
            continue;
        }
        // Everything after "--" is a file name, which allows one that starts with a dash.
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Parsing goes on after this flag, so a bad argument further along still throws.
        if (arg == "--help" || arg == "-h") {
            options.showHelp = true;
            continue;
        }
        if (arg == "--list-params") {
            options.listParameters = true;
            continue;
        }

        // Options with a value: "--name value" or "--name=value".
        std::string name = arg;
        std::string value;
        // Tells "--out=" with an empty value from "--out" without one; only the latter takes the
        // next argument.
        bool inlineValue = false;
        // The cut is at the first '=', so "--set=x=0.5" leaves "x=0.5" for parseSetting to split.
        if (const auto eq = arg.find('='); eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            inlineValue = true;
        }
        // Each name listed here needs its own branch below; without one its value would be
        // accepted and dropped.
        static const char* const kValued[] = {"--program", "--set", "--rate",  "--block",
                                              "--tail",    "--out", "--plugin"};
        bool known = false;
        for (const char* candidate : kValued) {
            known = known || name == candidate;
        }
        // Tested before a value is fetched, so a mistyped last option is reported as unknown and
        // not as lacking a value.
        if (!known) {
            throw usageError("unknown option " + quoted(arg));
        }
        if (!inlineValue) {
            if (i + 1 >= argc) {
                throw usageError("option " + name + " needs a value");
            }
            // The next argument is taken even if it starts with a dash, so "--tail -1" gets the
            // message about negative values. Advancing i keeps the loop from reading it again.
            value = argv[++i];
        }

        if (name == "--program") {
            const auto number = parseProgramNumber(value);
            if (!number) {
                throw usageError("unknown program " + quoted(value) +
                                 ": programs are A-1 .. A-128, B-1 .. B-128, C-1 .. C-128 "
                                 "and D-1 .. D-128");
            }
            options.program = *number;
            options.programText = value;
        } else if (name == "--set") {
            options.settings.push_back(parseSetting(value));
        } else if (name == "--rate") {
            options.sampleRate = parseRate(value);
        } else if (name == "--block") {
            options.blockSize = parseBlock(value);
        } else if (name == "--tail") {
            options.tailSeconds = parseTail(value);
        } else if (name == "--out") {
            // An empty outPath means that the name is derived from the input, so an empty value
            // given by the user would pass for no option at all. The same holds for --plugin
            // below.
            if (value.empty()) {
                throw usageError("--out needs a file name");
            }
            options.outPath = value;
        } else if (name == "--plugin") {
            if (value.empty()) {
                throw usageError("--plugin needs a library path");
            }
            options.pluginPath = value;
        }
    }
    return options;
}

// The defaults for rate, block size and tail repeat the constants in RenderOptions and must be
// kept in step with them.
const char* renderUsage() {
    return "Usage: quorvel2-render [options] [FILE.mid]\n"
           "\n"
           "Plays a Standard MIDI File (or, without one, a built-in demo phrase)\n"
           "through the Quorvel 2 plug-in and writes a stereo WAV file.\n"
           "\n"
           "Options:\n"
           "  --program P       program A-1 .. D-128 (default: the plug-in's first, A-1)\n"
           "  --set NAME=VALUE  set a parameter by short name or index to a value in 0..1;\n"
           "                    repeatable, applied after --program\n"
           "  --rate HZ         sample rate (default 44100)\n"
           "  --block FRAMES    host block size (default 512)\n"
           "  --tail SECONDS    render this long after the last MIDI event (default 2)\n"
           "  --out FILE.wav    output file (default: the MIDI file's name with .wav in\n"
           "                    the current folder, or quorvel2-demo.wav)\n"
           "  --plugin LIB.so   load another build of the plug-in library\n"
           "  --list-params     list the plug-in's parameters and exit\n"
           "  -h, --help        show this text\n"
           "\n"
           "The WAV file holds 32-bit float samples. It appears only when the whole\n"
           "render succeeded.\n";
}
