/*
 * Maps the parameter value through the scale to a note number and converts that to a frequency for
 * both texts.
 */
#include "plugin/CutoffFormatter.h"

#include <cstring>

#include "engine/framework/FastMath.h"
#include "engine/framework/ValueScale.h"
#include "plugin/NumberText.h"

CutoffFormatter::CutoffFormatter(const ValueScale* scale) : scale(scale) {}

void CutoffFormatter::display(float value, char* text) const {
    // No unit here, since label gives it separately; displayLong appends its own.
    formatSignificant(text, noteToHz(scale->map(value)), 6, false);
}

void CutoffFormatter::label(char* text) const { std::strcpy(text, "Hz"); }

void CutoffFormatter::displayLong(float value, char* text) const {
    formatSignificantWithSuffix(text, noteToHz(scale->map(value)), 6, " Hz", false);
}
