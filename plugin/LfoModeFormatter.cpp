#include "plugin/LfoModeFormatter.h"

#include "engine/modulation/LfoSection.h"
#include "platform/vst2/VstStrings.h"
#include "plugin/parameters/ParameterTable.h"
#include "plugin/parameters/ValueNameLists.h"

LfoModeFormatter::LfoModeFormatter(const LfoSection* section) : section(section) {}

namespace {

// Without a host tempo the names say that tempo sync is not available.
const NameList& modeNames(const LfoSection* section) {
    // A tempo of exactly 0 counts as none.
    return section->getTempo() > 0.0f ? kLfoModeNames : kLfoModeNoTempoNames;
}

}  // namespace

void LfoModeFormatter::display(float value, char* text) const {
    const int mode = quantize(value, kChoiceCount);
    vstStrncpy(text, modeNames(section).shortName(mode), kTextSize - 1);
}

void LfoModeFormatter::displayLong(float value, char* text) const {
    const int mode = quantize(value, kChoiceCount);
    vstStrncpy(text, modeNames(section).longName(mode), kTextSize - 1);
}
