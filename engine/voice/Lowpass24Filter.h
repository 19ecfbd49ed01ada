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
    // Pulls the inputs and takes the block's coefficient targets; the voice
    // sum then runs the sample loops of many voices' filters together.
    BatchRender prepareUpdate(std::uint32_t tick) override;

    // Whether batches run eight filters at a time (the CPU has 256-bit
    // vectors and they are not turned off); tests turn them off to check the
    // four-at-a-time loop on the same machine.
    static bool eightLaneBatches();
    static void allowEightLaneBatches(bool allowed);

protected:
    Coefficients lowpassTargets();

    // The pending sample loops of `count` filters (all lowpass or all
    // highpass, each prepared for this block): eight at a time where the CPU
    // has 256-bit vectors, then four at a time, one voice to a vector lane
    // (see Lowpass24Lanes.h); the rest one by one. Each filter computes
    // exactly what render computes.
    static constexpr int maxBatchFrames = 256;
    template <bool lowpass>
    static void renderBatch(Module* const* modules, int count);
    // Renders groups of `lanes` filters from `first` on while they agree on
    // a block size the buffers hold; returns the first filter left.
    template <bool lowpass, int lanes>
    static int renderGroups(Module* const* modules, int first, int count);
    template <bool lowpass, int lanes>
    static void renderGroup(Lowpass24Filter* const* filters);

    // The coefficients for resonance factor * resonance at the prewarped
    // corner w: t for the lowpass; u = 1/t for its highpass twin, which
    // flips the sign of both sections' first feedback terms.
    template <bool lowpass>
    static Coefficients cornerCoefficients(float factor, float resonance, double w);

    template <bool lowpass>
    void render(const Coefficients& target);

    Coefficients coefficients = {0.0, 0.0, 0.0, 0.0, 0.0};
    Coefficients pendingTarget = {0.0, 0.0, 0.0, 0.0, 0.0};  // from prepareUpdate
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
