#pragma once

#include "plugin/ValueFormatter.h"

class ValueScale;

// The filter cutoff: the scale gives a note number, shown as its frequency
// in Hz.
class CutoffFormatter : public ValueFormatter {
public:
    explicit CutoffFormatter(const ValueScale* scale);

    void display(float value, char* text) const override;
    void label(char* text) const override;
    void displayLong(float value, char* text) const override;

private:
    const ValueScale* scale;
};
