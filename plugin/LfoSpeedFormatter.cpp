#include "plugin/LfoSpeedFormatter.h"

#include <cstring>

#include "engine/framework/ValueScale.h"
#include "engine/modulation/LfoSection.h"
#include "platform/vst2/VstStrings.h"
#include "plugin/NumberText.h"
#include "plugin/parameters/ValueNameLists.h"

LfoSpeedFormatter::LfoSpeedFormatter(const LfoSection* section, const ExponentialScale* rateScale)
    : section(section), rateScale(rateScale) {}

void LfoSpeedFormatter::display(float value, char* text) const {
    const int syncIndex = section->getSyncIndex();
    if (syncIndex < 0) {
        formatSignificant(text, rateScale->map(value), 6, false);
    } else {
        vstStrncpy(text, kLfoSyncNames.shortName(syncIndex), kTextSize - 1);
    }
}

void LfoSpeedFormatter::label(char* text) const {
    // Makes the same test as display, so that a sync name is not followed by Hz.
    std::strcpy(text, section->getSyncIndex() < 0 ? "Hz" : "");
}

void LfoSpeedFormatter::displayLong(float value, char* text) const {
    const int syncIndex = section->getSyncIndex();
    if (syncIndex < 0) {
        formatSignificantWithSuffix(text, rateScale->map(value), 6, " Hz", false);
    } else {
        vstStrncpy(text, kLfoSyncNames.longName(syncIndex), kTextSize - 1);
    }
}
