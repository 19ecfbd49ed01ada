/*
 * Maps the parameter value through the shared curve first and chooses between number and "Off" by
 * the resulting seconds, not by the raw value.
 */
#include "plugin/PortamentoFormatter.h"

#include <cstring>

#include "engine/framework/ValueScale.h"
#include "plugin/NumberText.h"

// Only the pointer is kept, so the scale has to outlive the formatter.
PortamentoFormatter::PortamentoFormatter(const ValueScale* scale) : scale(scale) {}

void PortamentoFormatter::display(float value, char* text) const {
    const float seconds = scale->map(value);
    // A NaN from the curve fails this test too and shows as "Off".
    if (seconds > 0.0f) {
        formatSignificant(text, seconds, 6, false);
    } else {
        std::strcpy(text, "Off");
    }
}

void PortamentoFormatter::label(char* text) const { std::strcpy(text, "sec"); }

void PortamentoFormatter::displayLong(float value, char* text) const {
    const float seconds = scale->map(value);
    if (seconds > 0.0f) {
        formatSignificantWithSuffix(text, seconds, 6, " sec", false);
    } else {
        std::strcpy(text, "Off");
    }
}
