#pragma once

#include <cstdint>

#include "plugin/parameters/ParameterId.h"

// One program: a name and the values of parameters 0..143. The layout is the
// same in memory, in the factory table and (big-endian) in program files.
struct ProgramRecord {
    static constexpr int kNameSize = 32;
    static constexpr int kMaxNameLength = 24;
    static constexpr int kValueCount = 144;

    char name[kNameSize];
    float value[kValueCount];
};

static_assert(sizeof(ProgramRecord) == 608, "a program record is 608 bytes");
static_assert(ProgramRecord::kValueCount == Param::kProgramValueCount,
              "a program holds the parameters before the controller map");
