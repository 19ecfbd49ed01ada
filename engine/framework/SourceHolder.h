#pragma once

#include "engine/framework/ControlModuleHolder.h"

// A holder without inputs that owns exactly one module: a source of the whole
// instrument, shared by every voice that reads it.
class SourceHolder : public ControlModuleHolder {
public:
    SourceHolder(SynthContext* context, ModuleCreator creator);

    // The one module.
    Module* module() const { return ownedModule(0); }
};
