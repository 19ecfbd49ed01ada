#pragma once

// Turns a parameter's normalised value (0..1) into text: the short text the
// host shows next to the parameter (at most 8 characters), the unit label,
// and the longer text of the editor's status line. Every operation writes a
// NUL-terminated text into the caller's buffer, which must hold at least
// kTextSize bytes; none allocates.
class ValueFormatter {
public:
    static constexpr int kTextSize = 64;

    virtual ~ValueFormatter() = default;

    // The host's text. The base writes the value itself, about 6 characters.
    virtual void display(float value, char* text) const;
    // The unit for the host. The base writes an empty text.
    virtual void label(char* text) const;
    // The status-line text. The base writes what display writes.
    virtual void displayLong(float value, char* text) const;
};
