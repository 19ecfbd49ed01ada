/*
 * Turns the outcome of a file command into the short texts for the status lines. The loaded and
 * saved messages share formatText and differ only in the verb, while read failures map to fixed
 * strings that the caller must not free.
 */
#include "plugin/PresetFileMessages.h"

#include <cstdio>

#include "plugin/NumberText.h"
#include "plugin/ProgramStore.h"

namespace {

constexpr int32_t kBankSize = ProgramStore::kBankSize;

// An index outside the store falls back to 0 and is shown as number 1.
int32_t validProgram(int32_t program) {
    return program >= 0 && program < ProgramStore::kProgramCount ? program : 0;
}

char bankLetter(int32_t program) { return static_cast<char>('A' + ProgramStore::bankOf(program)); }

// The caller's buffer needs kPresetMessageSize characters; the longest texts, such as "Program
// loaded: D-128", take 21 and the NUL.
char* formatText(char* text, PresetFileKind kind, int32_t program, const char* verb) {
    char prefix[kPresetMessageSize];
    switch (kind) {
        case PresetFileKind::program:
            std::snprintf(prefix, sizeof prefix, "Program %s: %c-", verb, bankLetter(program));
            // With 128 programs to a bank, index 130 gives 130 % 128 + 1 = 3, shown as B-3.
            return formatPrefixedInteger(text, prefix, validProgram(program) % kBankSize + 1,
                                         false);
        case PresetFileKind::bank:
            std::snprintf(text, kPresetMessageSize, "Bank %c %s", bankLetter(program), verb);
            return text;
        case PresetFileKind::controllerMap:
            std::snprintf(text, kPresetMessageSize, "Controller Map %s", verb);
            return text;
    }
    // Reached only by a kind outside the enumeration; the buffer still ends up a valid, empty
    // string.
    text[0] = '\0';
    return text;
}

}  // namespace

const char* readFailureText(PresetReadStatus status) {
    switch (status) {
        case PresetReadStatus::loaded:
            return nullptr;
        case PresetReadStatus::cannotLoad:
            return "Cannot load file";
        case PresetReadStatus::invalidFormat:
            return "Invalid format";
        case PresetReadStatus::unknownVersion:
            return "Unknown file ver.";
    }
    return "Cannot load file";
}

char* formatLoadedText(char* text, PresetFileKind kind, int32_t program) {
    return formatText(text, kind, program, "loaded");
}

char* formatSavedText(char* text, PresetFileKind kind, int32_t program) {
    return formatText(text, kind, program, "saved");
}
