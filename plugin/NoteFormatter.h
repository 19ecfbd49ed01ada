/*
 * Declares the formatter that shows a pitch value as signed whole semitones read from a scale.
 */
#pragma once

#include "plugin/ValueFormatter.h"

class SemitoneScale;

// Whole semitones with a sign: "+0", "-48"; label "note".
class NoteFormatter : public ValueFormatter {
public:
    explicit NoteFormatter(const SemitoneScale* scale);

    void display(float value, char* text) const override;
    void label(char* text) const override;
    void displayLong(float value, char* text) const override;

private:
    // Not owned; must outlive the formatter.
    const SemitoneScale* scale;
};
