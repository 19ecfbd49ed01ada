#pragma once

#include "engine/voice/FilterHolder.h"
#include "engine/voice/FilterModule.h"

// "Lowpass 18dB/Oct": a linear one-pole section (pole at -(1 + p)) into a
// resonant two-pole section (poles at -1 + p e^(+-j pi/4)), p = r^(1/3),
// r = 2.04 sqrt(2) resonance, with the saturation inside the two-pole
// section's loop. At resonance 0 the fast power gives p = 1 (0^(1/3) = 1 by
// the fast logarithm's zero), a slight peak near the corner that
// disappears at the smallest resonance above 0; that jump is kept as the
// sound of the filter. Near full resonance the filter oscillates, bounded by
// the saturation level. The gain at 0 Hz is 1 / (1 + r).
//
// Coefficients and states are double precision, as for the 12 dB lowpass.
// Inputs: 0 signal, 1 step, 2 resonance, 3 saturation level.
class Lowpass18Filter : public FourInputFilterModule {
public:
    struct Coefficients {
        double g;   // overall gain
        double c1;  // one-pole feedback
        double a1;  // two-pole feedback
        double a2;
    };

    explicit Lowpass18Filter(SynthContext* context);

    void resetState() override;
    void process() override;

protected:
    // The coefficients for resonance factor * resonance at the prewarped
    // corner w: t for the lowpass; u = 1/t for its highpass twin, which
    // flips the sign of the one-pole feedback and of the two-pole section's
    // first feedback term.
    template <bool lowpass>
    static Coefficients cornerCoefficients(float factor, float resonance, double w);

    template <bool lowpass>
    void render(const Coefficients& target);

    Coefficients coefficients = {0.0, 0.0, 0.0, 0.0};
    double state0 = 0.0;
    double state1 = 0.0;
    double state2 = 0.0;
};

class Lowpass18FilterHolder : public FilterHolder<4> {
public:
    explicit Lowpass18FilterHolder(SynthContext* context);
};

Module* createLowpass18Filter(SynthContext* context);
