#pragma once

#include "engine/framework/InputHolder.h"
#include "engine/framework/InputModule.h"

// The LFO rate times a new random factor in [0.999, 1.001) every block, so
// that voices started together drift apart. Inputs: rate, and a per-voice or
// shared holder that only decides whether there is one module per voice or
// one for all: it is never pulled or read.
class RateJitter : public TwoInputModule {
public:
    explicit RateJitter(SynthContext* context);

    void update(std::uint32_t tick) override;
};

class RateJitterHolder : public TwoInputHolder {
public:
    explicit RateJitterHolder(SynthContext* context);
};
