#pragma once

#include "engine/voice/Lowpass18Filter.h"

// "Highpass 18dB/Oct": the highpass twin of the 18 dB lowpass (u = 1/t,
// r = 1.98 sqrt(2) resonance, so the complex pair stays stable up to full
// resonance). The states take the unclipped value; the saturation shapes the
// output only. The gain at half the sample rate is 1 / (1 + r).
class Highpass18Filter : public Lowpass18Filter {
public:
    explicit Highpass18Filter(SynthContext* context);

    void process() override;
};

class Highpass18FilterHolder : public FilterHolder<4> {
public:
    explicit Highpass18FilterHolder(SynthContext* context);
};

Module* createHighpass18Filter(SynthContext* context);
