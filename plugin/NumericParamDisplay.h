#pragma once

#include "plugin/ValueFormatter.h"

class ValueScale;

// scale(value) in the width-6 significant form; the unit text (with its
// leading blank, " sec", " Hz") is the label and ends the long text.
class NumericParamDisplay : public ValueFormatter {
public:
    NumericParamDisplay(const ValueScale* scale, const char* unit);

    void display(float value, char* text) const override;
    void label(char* text) const override;
    void displayLong(float value, char* text) const override;

private:
    const ValueScale* scale;
    const char* unit;
};
