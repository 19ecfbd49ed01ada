/*
 * Writes a fixed "-" in both text forms and ignores the value.
 */
#include "plugin/ReservedFormatter.h"

#include <cstring>

void ReservedFormatter::display(float, char* text) const { std::strcpy(text, "-"); }

void ReservedFormatter::displayLong(float, char* text) const { std::strcpy(text, "-"); }
