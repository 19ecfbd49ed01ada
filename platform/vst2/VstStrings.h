#pragma once

// Lengths of the texts that cross the VST 2 interface, and the one way the
// layer copies them: at most N characters, then always a NUL (N + 1 bytes).

#include <cstddef>

enum VstStringConstants : int {
    kVstMaxProgNameLen = 24,    // program names (set, get, get indexed)
    kVstMaxParamStrLen = 8,     // parameter name, label and display
    kVstMaxVendorStrLen = 64,   // vendor string buffer (63 characters + NUL)
    kVstMaxProductStrLen = 64,  // product string buffer (63 characters + NUL)
    kVstMaxEffectNameLen = 32,  // effect name buffer (31 characters + NUL)
    kVstMaxNameLen = 64,
    kVstMaxLabelLen = 64,      // pin and parameter-properties label arrays
    kVstMaxShortLabelLen = 8,  // pin and parameter-properties short label arrays
    kVstMaxCategLabelLen = 24,
    kVstMaxFileNameLen = 100,
};

// Copies at most maxChars characters of source into dest and ends it with a
// NUL, so dest needs maxChars + 1 bytes. A null source gives an empty text.
// Returns dest.
char* vstStrncpy(char* dest, const char* source, std::size_t maxChars);

// A roomy, zeroed text buffer between the host's buffer and a plug-in's text
// operation, so that what reaches the host always respects the host's limit.
// Out: the plug-in writes into data(), copyTo hands the host at most maxChars
// characters and a NUL. In: copyFrom takes at most maxChars characters of the
// host's text, so the plug-in never reads past them.
class VstTextBuffer {
public:
    static constexpr std::size_t kSize = 256;

    char* data() { return text; }
    void copyTo(void* dest, std::size_t maxChars);
    void copyFrom(const void* source, std::size_t maxChars);

private:
    char text[kSize] = {};
};
