#pragma once

#include "engine/voice/Lowpass12Filter.h"

// "Highpass 12dB/Oct": the highpass twin of the 12 dB lowpass (u = 1/t,
// r = 1.98 * resonance, so the poles stay inside the unit circle up to full
// resonance). The states take the unclipped value; the saturation shapes
// the output only. The gain at half the sample rate is 1 / (1 + r).
class Highpass12Filter : public Lowpass12Filter {
public:
    explicit Highpass12Filter(SynthContext* context);

    void process() override;
};

class Highpass12FilterHolder : public FilterHolder<4> {
public:
    explicit Highpass12FilterHolder(SynthContext* context);
};

Module* createHighpass12Filter(SynthContext* context);
