#pragma once

#include "engine/voice/FilterHolder.h"
#include "engine/voice/FilterModule.h"

// "Lowpass 24dB/Oct": the four-pole cascade with feedback r = 4.08 *
// resonance, (s + 1)^4 + r, as two two-pole sections: first the well-damped
// pole pair (linear), then the resonant pair with the saturation inside its
// loop. Near full resonance the filter oscillates, bounded by the saturation
// level. The gain at 0 Hz is 1 / (1 + r).
//
// Coefficients and states are double precision, as for the 12 dB lowpass;
// the first section is unclipped, so there a pole pushed outside the unit
// circle by single-precision rounding would grow without bound.
// Inputs: 0 signal, 1 step, 2 resonance, 3 saturation level.
class Lowpass24Filter : public FourInputFilterModule {
public:
    struct Coefficients {
        double g;   // overall gain
        double a1;  // first section's feedback
        double a2;
        double b1;  // second section's feedback
        double b2;
    };

    explicit Lowpass24Filter(SynthContext* context);

    void resetState() override;
    void process() override;

protected:
    // The coefficients for resonance factor * resonance at the prewarped
    // corner w: t for the lowpass; u = 1/t for its highpass twin, which
    // flips the sign of both sections' first feedback terms.
    template <bool lowpass>
    static Coefficients cornerCoefficients(float factor, float resonance, double w);

    template <bool lowpass>
    void render(const Coefficients& target);

    Coefficients coefficients = {0.0, 0.0, 0.0, 0.0, 0.0};
    double state1 = 0.0;
    double state2 = 0.0;
    double state3 = 0.0;
    double state4 = 0.0;
};

class Lowpass24FilterHolder : public FilterHolder<4> {
public:
    explicit Lowpass24FilterHolder(SynthContext* context);
};

Module* createLowpass24Filter(SynthContext* context);
