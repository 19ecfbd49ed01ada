/*
 * Maps the normalized value through a scale and prints it as a number, with the unit separate or
 * appended.
 */
#include "plugin/NumericParamDisplay.h"

#include <cstring>

#include "engine/framework/ValueScale.h"
#include "plugin/NumberText.h"

NumericParamDisplay::NumericParamDisplay(const ValueScale* scale, const char* unit)
    : scale(scale), unit(unit) {}

void NumericParamDisplay::display(float value, char* text) const {
    formatSignificant(text, scale->map(value), 6, false);
}

void NumericParamDisplay::label(char* text) const { std::strcpy(text, unit); }

void NumericParamDisplay::displayLong(float value, char* text) const {
    // A mapped 0.5 has one integer digit, leaving 6 - 1 - 1 = 4 decimals: "0.5000 sec".
    formatSignificantWithSuffix(text, scale->map(value), 6, unit, false);
}
