#pragma once

#include "engine/voice/Lowpass24Filter.h"

// "Highpass 24dB/Oct": the highpass twin of the 24 dB lowpass (u = 1/t,
// r = 3.96 * resonance, so the resonant pair stays stable up to full
// resonance). The states take the unclipped value; the saturation shapes the
// output only. The gain at half the sample rate is 1 / (1 + r).
class Highpass24Filter : public Lowpass24Filter {
public:
    explicit Highpass24Filter(SynthContext* context);

    void process() override;
    BatchRender prepareUpdate(std::uint32_t tick) override;

private:
    Coefficients highpassTargets();
};

class Highpass24FilterHolder : public FilterHolder<4> {
public:
    explicit Highpass24FilterHolder(SynthContext* context);
};

Module* createHighpass24Filter(SynthContext* context);
