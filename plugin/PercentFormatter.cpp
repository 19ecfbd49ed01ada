/*
 * Writes 100 times a scaled value as text, in a short form meant for six characters and a long
 * form with its unit. percent does the shared arithmetic; the subclasses differ in the constructor
 * arguments, and SignificantPercentFormatter also replaces both number forms.
 */
#include "plugin/PercentFormatter.h"

#include <cstring>

#include "engine/framework/ValueScale.h"
#include "plugin/NumberText.h"

PercentFormatter::PercentFormatter(const ValueScale* scale, bool showSign)
    : PercentFormatter(scale, showSign, "%", " %") {}

// The scale and both texts are kept as pointers, so they must outlive the formatter.
PercentFormatter::PercentFormatter(const ValueScale* scale, bool showSign, const char* unitLabel,
                                   const char* longSuffix)
    : scale(scale), showSign(showSign), unitLabel(unitLabel), longSuffix(longSuffix) {}

float PercentFormatter::percent(float value) const { return 100.0f * scale->map(value); }

void PercentFormatter::display(float value, char* text) const {
    // Two decimals while the text stays within six characters.
    const float x = percent(value);
    // A plus sign takes one of the six places: +99.99 and 999.99 just fit, +100.00 would need
    // seven.
    const float upper = showSign ? 99.99f : 999.99f;
    if (x >= -99.99f && x <= upper) {
        formatFixed(text, x, 2, showSign);
    } else {
        formatSignificant(text, x, 6, showSign);
    }
}

void PercentFormatter::label(char* text) const { std::strcpy(text, unitLabel); }

void PercentFormatter::displayLong(float value, char* text) const {
    formatFixedWithSuffix(text, percent(value), 2, longSuffix, showSign);
}

// One unit of the scale counts as 100 cent, so a mapped 0.5 shows as +50.00.
CentFormatter::CentFormatter(const ValueScale* scale)
    : PercentFormatter(scale, true, "cent", " cent") {}

DetuneCentFormatter::DetuneCentFormatter(const ValueScale* scale)
    : PercentFormatter(scale, false, "cent", " cent") {}

FilteredPercentFormatter::FilteredPercentFormatter(const ValueScale* scale)
    : PercentFormatter(scale, false, "%", " % filtered") {}

SignificantPercentFormatter::SignificantPercentFormatter(const ValueScale* scale, bool showSign)
    : PercentFormatter(scale, showSign) {}

void SignificantPercentFormatter::display(float value, char* text) const {
    formatSignificant(text, percent(value), 6, showSign);
}

// Only the digits differ from the base form; the suffix is still the percent one.
void SignificantPercentFormatter::displayLong(float value, char* text) const {
    formatSignificantWithSuffix(text, percent(value), 6, longSuffix, showSign);
}
