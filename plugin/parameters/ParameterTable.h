#pragma once

#include <cstdint>

#include "plugin/parameters/ParameterId.h"
#include "plugin/parameters/ParameterValueRules.h"

// The parameters' index space, names and value rules. Every parameter value
// is a float in 0..1; the same index is the host's parameter number, the
// setter and formatter entry and the editor control's tag.

constexpr int32_t kParameterCount = Param::Count;
constexpr int32_t kFirstReservedParameter = Param::FirstReserved;
constexpr int32_t kFirstControlSlotParameter = Param::MapControl1;
constexpr int32_t kFirstParameterSlotParameter = Param::MapParameter1;

constexpr bool isParameterIndex(int32_t index) { return index >= 0 && index < kParameterCount; }

// The long name (status line, menus) and the short name (the host's, at most
// 8 characters). An index outside 0..175 gives an empty text.
const char* getParameterLongName(int32_t index);
const char* getParameterShortName(int32_t index);
