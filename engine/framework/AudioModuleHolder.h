#pragma once

#include "engine/framework/ModuleArrayHolder.h"

class AudioModule;

// A holder of audio-rate modules.
class AudioModuleHolder : public ModuleArrayHolder {
public:
    using OutputBase = AudioModule;
    using ModuleArrayHolder::ModuleArrayHolder;
};
