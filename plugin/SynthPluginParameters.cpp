// The host's parameter operations of the plug-in: set, get, name, label and
// the value text. Values and indices from outside are checked here, because
// the editor and the controller-map handler call these directly too.

#include "platform/vst2/VstStrings.h"
#include "plugin/ControllerMapHandler.h"
#include "plugin/ParameterSetterTable.h"
#include "plugin/SynthPlugin.h"
#include "plugin/ValueFormatter.h"
#include "plugin/parameters/ParameterTable.h"

ParameterTarget SynthPlugin::parameterTarget() {
    return ParameterTarget{*engine, *noteHandler, noteHandler, displaySet};
}

void SynthPlugin::setParameter(VstInt32 index, float value) {
    std::lock_guard<std::recursive_mutex> lock(stateLock);
    if (!isParameterIndex(index)) return;
    // Limited first, so that what is stored (and later saved) is what the
    // setter used.
    value = clampNormalized(value);
    if (index < kNumProgramParams) {
        currentProgram.value[index] = value;
    } else {
        controllerMap[index - kFirstControllerMapParam] = value;
    }
    applyParameter(index, value);
}

float SynthPlugin::getParameter(VstInt32 index) {
    std::lock_guard<std::recursive_mutex> lock(stateLock);
    if (!isParameterIndex(index)) return 0.0f;
    if (index < kNumProgramParams) return currentProgram.value[index];
    return controllerMap[index - kFirstControllerMapParam];
}

void SynthPlugin::getParameterName(VstInt32 index, char* text) {
    std::lock_guard<std::recursive_mutex> lock(stateLock);
    vstStrncpy(text, getParameterShortName(index), kVstMaxParamStrLen);
}

void SynthPlugin::getParameterLabel(VstInt32 index, char* label) {
    std::lock_guard<std::recursive_mutex> lock(stateLock);
    char text[ValueFormatter::kTextSize] = {};
    if (isParameterIndex(index) && formatters[index] != nullptr) {
        formatters[index]->label(text);
    }
    vstStrncpy(label, text, kVstMaxParamStrLen);
}

void SynthPlugin::getParameterDisplay(VstInt32 index, char* text) {
    std::lock_guard<std::recursive_mutex> lock(stateLock);
    // Formatted into a roomy buffer, then cut to the host's limit, so that a
    // direct caller's buffer of that size is never overrun.
    char display[ValueFormatter::kTextSize] = {};
    if (isParameterIndex(index) && formatters[index] != nullptr) {
        formatters[index]->display(getParameter(index), display);
    }
    vstStrncpy(text, display, kVstMaxParamStrLen);
}
