/*
 * Writes the sync switch as text, asking the delay for its tempo on each call, so one value can
 * read differently as the tempo comes or goes.
 */
#include "plugin/DelaySyncFormatter.h"

#include <cstring>

#include "engine/effect/DelayEffect.h"
#include "plugin/parameters/ParameterTable.h"

DelaySyncFormatter::DelaySyncFormatter(const DelayEffect* delay) : delay(delay) {}

void DelaySyncFormatter::display(float value, char* text) const {
    // A tempo of 0 hides the switch position.
    if (delay->tempo() > 0.0f) {
        std::strcpy(text, isSwitchOn(value) ? "On" : "Off");
    } else {
        std::strcpy(text, "[NA]");
    }
}

void DelaySyncFormatter::displayLong(float value, char* text) const {
    if (delay->tempo() > 0.0f) {
        std::strcpy(text, isSwitchOn(value) ? "On" : "Off");
    } else {
        std::strcpy(text, "[not available]");
    }
}
