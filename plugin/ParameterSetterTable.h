#pragma once

#include <cstdint>

#include "plugin/parameters/ParameterTable.h"

class SynthPlugin;

// One plain function per parameter: it maps the normalised value by the
// parameter's rule and calls the one engine or handler operation it serves.
// Every entry first limits its value to 0..1 (NaN to 0), so a value from a
// loaded file or from outside can never select an option out of range.
class ParameterSetterTable {
public:
    using Setter = void (*)(SynthPlugin& plugin, float value);

    // Entry i serves parameter i; 126..143 share one that does nothing.
    static const Setter entries[kParameterCount];

    // Entry index with the value; an index outside 0..175 is ignored.
    static void apply(SynthPlugin& plugin, int32_t index, float value);
};
