#pragma once

#include "engine/framework/InputModule.h"

// Soft saturation of the wet signal: x = g x in, out = k x / (1 + |x|) with
// g = the drive (at least 0.01) and k = 1 / g below a drive of 1, else 1.
// Above a drive of 1 the output saturates towards +-1; below 1 the stage is
// nearly transparent for small signals.
// Inputs: 0 the delay line, 1 the drive.
class DelayOverdrive : public TwoInputAudioModule {
public:
    static constexpr float minimumDrive = 0.01f;

    explicit DelayOverdrive(SynthContext* context);

    void process() override;
};
