/*
 * Shapes each sample of input 0 by a drive read once per block.
 */
#include "engine/effect/DelayOverdrive.h"

DelayOverdrive::DelayOverdrive(SynthContext* context) : TwoInputAudioModule(context) {}

void DelayOverdrive::process() {
    const float drive = input1Value();
    const float g = drive > minimumDrive ? drive : minimumDrive;
    // Undoes g for quiet input: drive 0.5 and input 0.1 give x = 0.05, out = 0.095.
    const float k = g < 1.0f ? 1.0f / g : 1.0f;
    const float* in = input0Output();
    float* out = samples();
    const int n = blockSize();
    for (int i = 0; i < n; ++i) {
        const float x = g * in[i];
        out[i] = x >= 0.0f ? k * x / (1.0f + x) : k * x / (1.0f - x);
    }
}
