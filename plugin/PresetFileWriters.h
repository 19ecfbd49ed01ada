#pragma once

#include <cstdint>
#include <vector>

#include "plugin/ProgramRecord.h"

// The bytes of each preset file at the current major version, the mirror of
// its reader. What they produce is always accepted by the matching reader:
// values are limited to 0..1 (NaN as 0) and a name without a NUL within its
// first 25 bytes is cut to 24 characters. The version word's minor is 0.

// 632 bytes: header "Quorvel program", major 2, count 1, the program.
std::vector<uint8_t> encodeProgramFile(const ProgramRecord& program);

// 24 + 128 x 608 bytes: header "Quorvel bank   ", major 2, count 128, then
// programs[0..127].
std::vector<uint8_t> encodeBankFile(const ProgramRecord* programs);

// 152 bytes: header "Quorvel ctl.map", major 2, count 1, the 32 values.
std::vector<uint8_t> encodeControllerMapFile(const float* controllerMap);

// Each encodes and writes to path atomically (see writeFileAtomically); a
// failure leaves a file already at path as it was.
bool writeProgramFile(const char* path, const ProgramRecord& program);
bool writeBankFile(const char* path, const ProgramRecord* programs);
bool writeControllerMapFile(const char* path, const float* controllerMap);
