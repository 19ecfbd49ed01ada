#pragma once

#include "engine/framework/InputHolder.h"
#include "engine/framework/InputModule.h"
#include "engine/oscillators/OscillatorModule.h"
#include "engine/oscillators/OscillatorRenders.h"

// Phase-modulated pulse of low quality; with a negligible depth it renders
// exactly as the free-running pulse, width ramp included. Inputs: 0
// modulator (audio), 1 phase step, 2 pulse width, 3 FM depth.
class PulseOscLowFm : public OscillatorModule<FourInputAudioModule> {
public:
    explicit PulseOscLowFm(SynthContext* context);

    void resetState() override;
    void process() override;

protected:
    template <class PulseShape>
    void renderBlock(const PulseShape& shape);

    float phase;                  // carrier phase, cycles; random at construction
    float previousWidth = -1.0f;  // width at the end of the last block; -1 = none
    float previousDepth = -1.0f;  // depth of the last block; -1 = none
};

class PulseOscLowFmHolder : public FourInputAudioHolder {
public:
    explicit PulseOscLowFmHolder(SynthContext* context);
};

Module* createPulseOscLowFm(SynthContext* context);

template <class PulseShape>
void PulseOscLowFm::renderBlock(const PulseShape& shape) {
    const float dt = input1Value();
    const float width = input2Value();
    const float widthStart = rampStart(previousWidth, width);
    const float widthStep = (width - widthStart) / static_cast<float>(blockSize());
    renderFmBlock(
        previousDepth, input3Value(), blockSize(),
        [&] { renderPulse(samples(), blockSize(), phase, dt, widthStart, widthStep, shape); },
        [&](float depthStart, float depthStep) {
            renderPulseFm(samples(), blockSize(), phase, dt, input0Output(), depthStart, depthStep,
                          widthStart, widthStep, shape);
        });
    previousWidth = width;
}
