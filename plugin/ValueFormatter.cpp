/*
 * Supplies default texts; displayLong calls the virtual display, so overriding display alone
 * changes both.
 */
#include "plugin/ValueFormatter.h"

#include "plugin/NumberText.h"

void ValueFormatter::display(float value, char* text) const {
    formatSignificant(text, value, 6, false);
}

void ValueFormatter::label(char* text) const { text[0] = '\0'; }

void ValueFormatter::displayLong(float value, char* text) const { display(value, text); }
