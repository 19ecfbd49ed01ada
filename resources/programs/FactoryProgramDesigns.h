#pragma once

#include <cstdint>

#include "plugin/FactoryProgramTable.h"

// The designed programs of bank A as the build compiles them from the text in
// resources/programs/ (FactoryProgramData.cpp in the build folder). Each
// program lists only the values that differ from "InitProg".

struct DesignedValue {
    int32_t parameter;  // a program parameter, 0..125
    float value;        // 0..1
};

struct DesignedProgram {
    const char* name;             // 1..24 characters
    const DesignedValue* values;  // valueCount entries, each parameter once
    int32_t valueCount;
};

extern const DesignedProgram kDesignedPrograms[FactoryProgramTable::kDesignedCount];
