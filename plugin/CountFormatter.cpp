/*
 * Turns a parameter value into a count and writes it as text; short and long forms both take their
 * number from chosen, so they agree.
 */
#include "plugin/CountFormatter.h"

#include "plugin/NumberText.h"
#include "plugin/parameters/ParameterTable.h"

CountFormatter::CountFormatter(int count) : count(count) {}

// With a count of 64, index 0 reads as 1 and index 63 as 64.
int CountFormatter::chosen(float value) const { return quantize(value, count) + 1; }

void CountFormatter::display(float value, char* text) const {
    formatInteger(text, chosen(value), false);
}

void CountFormatter::displayLong(float value, char* text) const { display(value, text); }

VoiceCountFormatter::VoiceCountFormatter() : CountFormatter(64) {}

void VoiceCountFormatter::displayLong(float value, char* text) const {
    const int voices = chosen(value);
    if (voices > 1) {
        formatIntegerWithSuffix(text, voices, " voices", false);
    } else {
        formatIntegerWithSuffix(text, voices, " voice (mono)", false);
    }
}
