#pragma once

#include "engine/framework/InputHolder.h"
#include "engine/framework/InputModule.h"

// The sample-by-sample product of the two oscillators of a voice.
// Inputs: 0 oscillator 1, 1 oscillator 2 (audio).
class RingModulator : public RingModModuleBase {
public:
    explicit RingModulator(SynthContext* context);

    void process() override;
};

class RingModulatorHolder : public RingModHolderBase {
public:
    explicit RingModulatorHolder(SynthContext* context);
};

Module* createRingModulator(SynthContext* context);
