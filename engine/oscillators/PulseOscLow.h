#pragma once

#include "engine/framework/InputHolder.h"
#include "engine/framework/InputModule.h"
#include "engine/oscillators/OscillatorModule.h"

// Free-running pulse of low quality, the difference of two phases: 1 - w
// while the phase is below the width w, -w after. Inputs: 0 phase step,
// 1 pulse width (0..1), ramped linearly across each block.
class PulseOscLow : public OscillatorModule<TwoInputAudioModule> {
public:
    explicit PulseOscLow(SynthContext* context);

    void resetState() override;
    void process() override;

protected:
    // Renders one block with the given pulse shape and ends the width ramp.
    template <class PulseShape>
    void renderBlock(const PulseShape& shape);

    float phase;                  // cycles; random at construction
    float previousWidth = -1.0f;  // width at the end of the last block; -1 = none
};

class PulseOscLowHolder : public TwoInputAudioHolder {
public:
    explicit PulseOscLowHolder(SynthContext* context);
};

Module* createPulseOscLow(SynthContext* context);

#include "engine/oscillators/OscillatorRenders.h"

template <class PulseShape>
void PulseOscLow::renderBlock(const PulseShape& shape) {
    const float width = input1Value();
    const float start = rampStart(previousWidth, width);
    const float step = (width - start) / static_cast<float>(blockSize());
    renderPulse(samples(), blockSize(), phase, input0Value(), start, step, shape);
    previousWidth = width;
}
