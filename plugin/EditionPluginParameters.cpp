// The plug-in's parameter change with the editor kept informed: the control
// moves and the status line shows the parameter's long name and value text.

#include "plugin/EditionPlugin.h"
#include "plugin/EditorConnection.h"
#include "plugin/ValueFormatter.h"
#include "plugin/parameters/ParameterTable.h"

void EditionPlugin::setParameter(VstInt32 index, float value) {
    std::lock_guard<std::recursive_mutex> lock(stateLock);
    if (!isParameterIndex(index)) return;
    value = clampNormalized(value);
    SynthPlugin::setParameter(index, value);
    if (editorInterface == nullptr) return;

    editorInterface->setParameter(index, value);
    char longText[ValueFormatter::kTextSize] = {};
    if (formatters[index] != nullptr) formatters[index]->displayLong(value, longText);
    editorInterface->setStatusText(getParameterLongName(index), longText);
}
