#pragma once

#include "engine/framework/InputHolder.h"
#include "engine/framework/InputModule.h"

// One source's level in the mixer: the level value plus its modulation,
// limited below at zero. Inputs: 0 level value, 1 modulation destination.
class MixerLevel : public TwoInputModule {
public:
    explicit MixerLevel(SynthContext* context);

    void process() override;
};

class MixerLevelHolder : public TwoInputHolder {
public:
    explicit MixerLevelHolder(SynthContext* context);
};

Module* createMixerLevel(SynthContext* context);
