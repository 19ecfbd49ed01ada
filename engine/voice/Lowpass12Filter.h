#pragma once

#include "engine/voice/FilterHolder.h"
#include "engine/voice/FilterModule.h"

// "Lowpass 12dB/Oct": a resonant two-pole lowpass (bilinear transform, corner
// at half the step's frequency, transposed direct form II) with the
// saturation inside its loop: the clipped output feeds both states, so at
// full resonance, where the linear filter would grow without bound, the
// self-oscillation stays within the saturation level. The gain at 0 Hz is
// 1 / (1 + r), r = 2.04 * resonance.
//
// Coefficients and states are kept in double precision: at low cutoffs and
// high sample rates the poles lie so close to 1 that rounding the
// coefficients to single precision moves one outside the unit circle.
// Inputs: 0 signal, 1 step, 2 resonance, 3 saturation level.
class Lowpass12Filter : public FourInputFilterModule {
public:
    struct Coefficients {
        double a0;
        double a1;
        double a2;
    };

    explicit Lowpass12Filter(SynthContext* context);

    void resetState() override;
    void process() override;

protected:
    // The coefficients for resonance factor * resonance at the prewarped
    // corner w: t for the lowpass; u = 1/t for its highpass twin, which
    // flips the sign of its first feedback term.
    template <bool lowpass>
    static Coefficients cornerCoefficients(float factor, float resonance, double w);

    // Renders the block; lowpass selects the numerator's sign and which
    // value (clipped or not) feeds the states.
    template <bool lowpass>
    void render(const Coefficients& target);

    Coefficients coefficients = {0.0, 0.0, 0.0};
    double state1 = 0.0;
    double state2 = 0.0;
};

class Lowpass12FilterHolder : public FilterHolder<4> {
public:
    explicit Lowpass12FilterHolder(SynthContext* context);
};

Module* createLowpass12Filter(SynthContext* context);
