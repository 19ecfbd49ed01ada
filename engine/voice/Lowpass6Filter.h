#pragma once

#include "engine/voice/FilterHolder.h"
#include "engine/voice/FilterModule.h"

// "Lowpass 6dB/Oct": the one-pole lowpass of the bilinear transform with the
// saturation inside its loop (the clipped output feeds the state). Its corner
// lies at half the frequency the cutoff step stands for. The derived 6 dB
// highpass shares its fields. Inputs: 0 signal, 1 step, 2 saturation level.
class Lowpass6Filter : public ThreeInputFilterModule {
public:
    explicit Lowpass6Filter(SynthContext* context);

    struct Coefficients {
        float g;
        float b;
    };

    void resetState() override;
    void process() override;

protected:
    // Renders the block; lowpass selects which value feeds the state.
    template <bool lowpass>
    void render(const Coefficients& target);

    Coefficients coefficients = {0.0f, 0.0f};
    float state = 0.0f;
};

class Lowpass6FilterHolder : public FilterHolder<3> {
public:
    explicit Lowpass6FilterHolder(SynthContext* context);
};

Module* createLowpass6Filter(SynthContext* context);
