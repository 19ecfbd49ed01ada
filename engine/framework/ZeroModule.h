#pragma once

#include "engine/framework/AudioModule.h"

// The context's zero constant: an output of zeros that every pass leaves
// alone. Its output reads as 0.0 both as a control value and as a block of
// samples, so an input that is switched off or not yet linked points here
// and no pass ever meets a null link.
class ZeroModule : public AudioModule {
public:
    explicit ZeroModule(SynthContext* context);

    void reset(std::uint32_t tick) override;
    void update(std::uint32_t tick) override;
};
