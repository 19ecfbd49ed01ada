/*
 * Copies the linked input to the output block with the offset added, so silence becomes 1e-5.
 */
#include "engine/effect/DelayInputStage.h"

DelayInputStage::DelayInputStage(SynthContext* context) : DelayInputStageBase(context) {}

void DelayInputStage::process() {
    const float* in = input0Output();
    float* out = samples();
    const int n = blockSize();
    for (int i = 0; i < n; ++i) out[i] = in[i] + offset;
}
