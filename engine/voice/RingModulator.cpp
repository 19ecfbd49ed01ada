/*
 * Multiplies the two input blocks sample by sample into the module's own output block; the holder
 * hands its base createRingModulator as the factory for these modules.
 */
#include "engine/voice/RingModulator.h"

RingModulator::RingModulator(SynthContext* context) : RingModModuleBase(context) {}

void RingModulator::process() {
    const float* a = input0Output();
    const float* b = input1Output();
    float* out = samples();
    const int n = blockSize();
    for (int i = 0; i < n; ++i) out[i] = a[i] * b[i];
}

RingModulatorHolder::RingModulatorHolder(SynthContext* context)
    : RingModHolderBase(context, createRingModulator) {}

Module* createRingModulator(SynthContext* context) { return new RingModulator(context); }
