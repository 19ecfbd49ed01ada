/*
 * Turns the readable program text into a table of programs plus a list of errors. One Parser makes
 * a single pass over the lines: a header line selects the program that the following value lines
 * fill, and a check at the end finds the numbers that never got a header. A bad line is recorded
 * and passed over rather than ending the run, so one pass can report many problems. The result is
 * returned even when it holds errors, so a caller has to look at the error list before using the
 * programs.
 */
#include "resources/programs/compiler/ProgramText.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "plugin/ProgramRecord.h"
#include "plugin/parameters/ParameterTable.h"

namespace {

// Strips spaces, tabs and carriage returns from both ends, so text with CRLF line ends parses the
// same. Text made of nothing else gives an empty string.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::string quoted(const std::string& text) { return "'" + text + "'"; }

// Short name to parameter index for every parameter a program holds. The
// reserved parameters share one short name and are kept apart.
struct NameIndex {
    // More than one index under a name means that parameters share it. Indices are added in
    // ascending order, so front() is the lowest.
    std::map<std::string, std::vector<int>> byName;
    std::string reservedName;

    NameIndex() {
        reservedName = getParameterShortName(kFirstReservedParameter);
        for (int i = 0; i < kParameterCount; ++i) {
            byName[getParameterShortName(i)].push_back(i);
        }
    }
};

class Parser {
public:
    explicit Parser(int count) : programCount(count) {}

    // Good for one call per parser, because the result member is moved out at the end.
    ParsedProgramText run(const std::string& text) {
        std::istringstream lines(text);
        std::string line;
        int number = 0;
        while (std::getline(lines, line)) {
            ++number;
            // The comment is cut off before the line is examined, so a '#' can't be part of a
            // program name.
            const auto hash = line.find('#');
            const std::string content =
                trimmed(hash == std::string::npos ? line : line.substr(0, hash));
            if (content.empty()) continue;
            if (content.front() == '[') {
                startProgram(content, number);
            } else {
                addValue(content, number);
            }
        }
        finish(number);
        return std::move(result);
    }

private:
    void error(int line, const std::string& message) { result.errors.push_back({line, message}); }

    void startProgram(const std::string& content, int line) {
        // Cleared first, so that each early return below leaves no program open and the values
        // under a bad header can't land in the previous program.
        current = nullptr;
        anyHeader = true;
        const auto close = content.find(']');
        const std::string numberText =
            close == std::string::npos ? "" : trimmed(content.substr(1, close - 1));
        // At most four digits keeps the number well inside the range of atoi. Leading zeros pass:
        // '007' is program 7.
        if (numberText.empty() || numberText.find_first_not_of("0123456789") != std::string::npos ||
            numberText.size() > 4) {
            error(line, "expected a program header '[number] name'");
            return;
        }
        const int programNumber = std::atoi(numberText.c_str());
        if (programNumber >= programCount) {
            error(line, "program number " + numberText + " is outside 0.." +
                            std::to_string(programCount - 1));
            return;
        }
        const std::string name = trimmed(content.substr(close + 1));
        // A bad name is reported but the block still opens, so its values are checked too and the
        // program isn't also listed as missing.
        if (name.empty()) {
            error(line, "program " + numberText + " has no name");
        } else if (static_cast<int>(name.size()) > ProgramRecord::kMaxNameLength) {
            error(line, "the name " + quoted(name) + " is longer than " +
                            std::to_string(ProgramRecord::kMaxNameLength) + " characters");
        }
        // The vector gets its full size at construction and isn't resized during the run, so
        // current may point into it. A number of -1 marks a slot still free.
        ParsedProgram& program = result.programs[static_cast<std::size_t>(programNumber)];
        if (program.number >= 0) {
            error(line, "program " + numberText + " is given twice (first on line " +
                            std::to_string(program.line) + ")");
            return;
        }
        program.number = programNumber;
        program.line = line;
        program.name = name;
        current = &program;
        firstLineOf.clear();
    }

    void addValue(const std::string& content, int line) {
        const auto equals = content.find('=');
        if (equals == std::string::npos) {
            error(line, "expected 'ShortName = value' or a program header '[number] name'");
            return;
        }
        const std::string name = trimmed(content.substr(0, equals));
        const std::string valueText = trimmed(content.substr(equals + 1));
        if (current == nullptr) {
            if (!anyHeader) error(line, "a value before the first program header");
            return;  // the block's header was bad and is reported already
        }
        const auto found = names.byName.find(name);
        if (found == names.byName.end()) {
            error(line, "unknown parameter " + quoted(name));
            return;
        }
        // The reserved parameters share this name, so the rule of one parameter per name is waived
        // for it and the lowest index stands for them all.
        const bool reserved = name == names.reservedName;
        if (!reserved && found->second.size() != 1) {
            error(line, "the parameter name " + quoted(name) + " is ambiguous");
            return;
        }
        const int parameter = found->second.front();
        if (parameter >= ProgramRecord::kValueCount) {
            error(line, quoted(name) + " is not a program parameter (programs hold 0.." +
                            std::to_string(ProgramRecord::kValueCount - 1) + ")");
            return;
        }
        char* end = nullptr;
        // strtof sets errno on a range error but doesn't clear it, so an old ERANGE would reject a
        // good value. The end pointer must reach the terminator, which refuses '0.5x', and
        // isfinite refuses 'nan' and 'inf', which strtof accepts.
        errno = 0;
        const float value = std::strtof(valueText.c_str(), &end);
        if (valueText.empty() || end == valueText.c_str() || *end != '\0' || errno == ERANGE ||
            !std::isfinite(value)) {
            error(line,
                  "the value " + quoted(valueText) + " of " + quoted(name) + " is not a number");
            return;
        }
        if (value < 0.0f || value > 1.0f) {
            error(line, "the value " + valueText + " of " + quoted(name) + " is outside 0..1");
            return;
        }
        // A zero is accepted but not stored. This returns before the check for repeats, so a block
        // may name the reserved parameters more than once.
        if (reserved) {
            if (value != 0.0f) {
                error(line, "reserved parameters stay 0, not " + valueText);
            }
            return;
        }
        const auto first = firstLineOf.find(parameter);
        if (first != firstLineOf.end()) {
            error(line, quoted(name) + " is set twice in program " +
                            std::to_string(current->number) + " (first on line " +
                            std::to_string(first->second) + ")");
            return;
        }
        firstLineOf[parameter] = line;
        current->values.push_back({parameter, value, valueText});
    }

    void finish(int lastLine) {
        std::string missing;
        int missingCount = 0;
        for (int n = 0; n < programCount; ++n) {
            if (result.programs[static_cast<std::size_t>(n)].number < 0) {
                // Only the first eight numbers are listed while the count goes on: with 0 to 9
                // missing, the message ends in '6, 7, ...'.
                if (missingCount++ < 8)
                    missing += (missing.empty() ? "" : ", ") + std::to_string(n);
            }
        }
        if (missingCount > 0) {
            error(lastLine, "programs missing: " + missing + (missingCount > 8 ? ", ..." : ""));
        }
    }

    // Must stay declared before result, whose initializer reads it, since members are initialized
    // in declaration order.
    int programCount;
    NameIndex names;
    ParsedProgramText result{std::vector<ParsedProgram>(static_cast<std::size_t>(programCount)),
                             {}};
    ParsedProgram* current = nullptr;
    std::map<int, int> firstLineOf;  // parameter -> line, in the current block
    bool anyHeader = false;          // any header line so far, good or bad
};

}  // namespace

ParsedProgramText parseProgramText(const std::string& text, int programCount) {
    return Parser(programCount).run(text);
}
