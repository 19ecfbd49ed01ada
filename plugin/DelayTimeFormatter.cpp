/*
 * Writes the delay time as seconds or as the name of a sync length. Each call asks the delay for
 * its sync index, and a negative one means free time; otherwise the value passed in is ignored and
 * the text follows the delay's state.
 */
#include "plugin/DelayTimeFormatter.h"

#include <cstring>

#include "engine/effect/DelayEffect.h"
#include "engine/framework/ValueScale.h"
#include "platform/vst2/VstStrings.h"
#include "plugin/NumberText.h"
#include "plugin/parameters/ValueNameLists.h"

DelayTimeFormatter::DelayTimeFormatter(const DelayEffect* delay, const ExponentialScale* timeScale)
    : delay(delay), timeScale(timeScale) {}

void DelayTimeFormatter::display(float value, char* text) const {
    const int syncIndex = delay->syncIndex();
    if (syncIndex < 0) {
        formatSignificant(text, timeScale->map(value), 6, false);
    } else {
        vstStrncpy(text, kDelaySyncNames.shortName(syncIndex), kTextSize - 1);
    }
}

void DelayTimeFormatter::label(char* text) const {
    // Empty in sync, where display writes a name.
    std::strcpy(text, delay->syncIndex() < 0 ? "sec" : "");
}

void DelayTimeFormatter::displayLong(float value, char* text) const {
    const int syncIndex = delay->syncIndex();
    if (syncIndex < 0) {
        // Carries its own unit, which display leaves to label.
        formatSignificantWithSuffix(text, timeScale->map(value), 6, " sec", false);
    } else if (delay->delaySeconds() > 1.0f) {
        // The long name tells that the delay lines limit the time.
        vstStrncpy(text, kDelaySyncNames.longName(syncIndex), kTextSize - 1);
    } else {
        // Exactly 1.0 second also lands here.
        vstStrncpy(text, kDelaySyncNames.shortName(syncIndex), kTextSize - 1);
    }
}
