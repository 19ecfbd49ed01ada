#pragma once

#include "engine/framework/ModuleArrayHolder.h"

class ScalarModule;

// A holder of control-rate modules.
class ControlModuleHolder : public ModuleArrayHolder {
public:
    using OutputBase = ScalarModule;
    using ModuleArrayHolder::ModuleArrayHolder;
};
