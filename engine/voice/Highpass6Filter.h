#pragma once

#include "engine/voice/Lowpass6Filter.h"

// "Highpass 6dB/Oct": the bilinear one-pole highpass, the exact complement
// of the 6 dB lowpass at the same step. The state takes the unclipped value,
// so the saturation shapes the output only.
class Highpass6Filter : public Lowpass6Filter {
public:
    explicit Highpass6Filter(SynthContext* context);

    void process() override;
};

class Highpass6FilterHolder : public FilterHolder<3> {
public:
    explicit Highpass6FilterHolder(SynthContext* context);
};

Module* createHighpass6Filter(SynthContext* context);
