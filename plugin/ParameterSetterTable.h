#pragma once

#include <array>
#include <cstdint>

#include "plugin/ParameterTarget.h"
#include "plugin/parameters/ParameterTable.h"

// One plain function per parameter: it maps the value by the parameter's
// described rule, choice count and scale and calls the one engine or handler
// operation it serves. The table binds each operation to its Param id; the
// rule comes from the parameter description.
class ParameterSetterTable {
public:
    using Setter = void (*)(ParameterTarget& target, float value);

    // Entry i serves parameter i; the reserved ones do nothing.
    static const std::array<Setter, kParameterCount> entries;

    // Entry index with the value limited to 0..1 (NaN to 0), so a value from
    // a loaded file or from outside can never select an option out of range;
    // an index outside 0..175 is ignored.
    static void apply(ParameterTarget& target, int32_t index, float value);
};
