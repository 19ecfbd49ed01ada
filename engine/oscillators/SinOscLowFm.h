#pragma once

#include "engine/framework/InputHolder.h"
#include "engine/framework/InputModule.h"
#include "engine/oscillators/OscillatorModule.h"
#include "engine/oscillators/OscillatorRenders.h"

// Phase-modulated sine of low quality: each sample reads the shape at the
// carrier phase plus FM depth x modulator sample. While the depth is at or
// below 0.001 in this and the previous block, it renders exactly as the
// free-running class of its shape. Inputs: 0 modulator (audio), 1 phase
// step, 2 FM depth (ramped across each block). Also the base of the other
// single-shape FM oscillators.
class SinOscLowFm : public OscillatorModule<ThreeInputAudioModule> {
public:
    explicit SinOscLowFm(SynthContext* context);

    void resetState() override;
    void process() override;

protected:
    // One block: the plain render (called as plain(out, count, phase, dt))
    // when the depth is negligible, else the shape at the modulated phase.
    template <class PlainRender, class Shape>
    void renderBlock(PlainRender&& plain, const Shape& shape);

    float phase;                  // carrier phase, cycles; random at construction
    float previousDepth = -1.0f;  // depth of the last block; -1 = none
};

class SinOscLowFmHolder : public ThreeInputAudioHolder {
public:
    explicit SinOscLowFmHolder(SynthContext* context);
};

Module* createSinOscLowFm(SynthContext* context);

template <class PlainRender, class Shape>
void SinOscLowFm::renderBlock(PlainRender&& plain, const Shape& shape) {
    const float dt = input1Value();
    renderFmBlock(
        previousDepth, input2Value(), blockSize(),
        [&] { plain(samples(), blockSize(), phase, dt); },
        [&](float depthStart, float depthStep) {
            renderFm(samples(), blockSize(), phase, dt, input0Output(), depthStart, depthStep,
                     shape);
        });
}
