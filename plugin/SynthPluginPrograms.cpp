// Programs: selecting one copies its record from the program store (the
// factory record unless a bank file replaced it) into the current program
// and applies its values; the name operations read and write the current
// program. The controller map is not part of a program.

#include <cstring>

#include "platform/vst2/VstStrings.h"
#include "plugin/ParameterSetterTable.h"
#include "plugin/SynthPlugin.h"

namespace {

bool isProgramNumber(VstInt32 number) { return number >= 0 && number < SynthPlugin::kNumPrograms; }

// A record's name as text: at most 24 characters, even when the record has
// no NUL within them.
void copyName(char* dest, const ProgramRecord& record) {
    char name[ProgramRecord::kMaxNameLength + 1] = {};
    std::memcpy(name, record.name, ProgramRecord::kMaxNameLength);
    vstStrncpy(dest, name, ProgramRecord::kMaxNameLength);
}

}  // namespace

VstInt32 SynthPlugin::getProgram() {
    std::lock_guard<std::recursive_mutex> lock(stateLock);
    return curProgram;
}

void SynthPlugin::setProgram(VstInt32 program) {
    if (!isProgramNumber(program)) {
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(stateLock);
    curProgram = program;
    currentProgram = programStore.program(program);
    applyProgramValues(currentProgram);
}

void SynthPlugin::setProgramName(const char* name) {
    std::lock_guard<std::recursive_mutex> lock(stateLock);
    std::memset(currentProgram.name, 0, sizeof(currentProgram.name));
    if (name) {
        std::strncpy(currentProgram.name, name, ProgramRecord::kMaxNameLength);
    }
}

void SynthPlugin::getProgramName(char* name) {
    std::lock_guard<std::recursive_mutex> lock(stateLock);
    copyName(name, currentProgram);
}

bool SynthPlugin::getProgramNameIndexed(VstInt32, VstInt32 index, char* text) {
    if (!isProgramNumber(index) || !text) {
        return false;
    }
    std::lock_guard<std::recursive_mutex> lock(stateLock);
    copyName(text, programStore.program(index));
    return true;
}

void SynthPlugin::applyProgramValues(const ProgramRecord& program) {
    std::lock_guard<std::recursive_mutex> lock(stateLock);
    for (int32_t i = 0; i < kNumProgramParams; ++i) {
        applyParameter(i, program.value[i]);
    }
}

void SynthPlugin::applyControllerMap(const float* values) {
    std::lock_guard<std::recursive_mutex> lock(stateLock);
    ParameterTarget target = parameterTarget();
    for (int32_t i = 0; i < kControllerMapSize; ++i) {
        ParameterSetterTable::apply(target, kFirstControllerMapParam + i, values[i]);
    }
}
