#pragma once

#include "engine/framework/InputModule.h"

#include <cstdint>

// The frame every filter class shares, over its three- or four-input audio
// base. Inputs: 0 the voice's mix, 1 the cutoff as a phase step, then for the
// four-input classes 2 the resonance, and last the saturation level.
//
// Coefficients are recomputed only when the step or the resonance changed
// (exact float comparison) and ramp linearly across the block from the
// values the previous block ended on; so does the saturation level. A filter
// that missed the previous block (another type was selected, the filter was
// off, the voice was silent), was just built or had its rate changed starts
// from rest: zero states, coefficients and level taken from the current
// controls without a ramp.
template <class Base>
class FilterModule : public Base {
public:
    explicit FilterModule(SynthContext* context) : Base(context) {}

    void update(std::uint32_t tick) override {
        if (!this->claimTickAfterGap(tick)) return;
        this->updateInputs(tick);
        this->process();
    }

    void sampleRateChanged() override { this->resetState(); }

    // The fraction of the saturation level up to which the output is linear.
    void setClipKnee(float fraction) { knee = fraction; }
    float clipKnee() const { return knee; }

protected:
    // Marks that no coefficients belong to the current controls.
    void forgetControls() {
        cachedStep = -1.0f;
        cachedResonance = -1.0f;
    }

    // The coefficient targets of this block. Unchanged controls keep the
    // current coefficients (no ramp); changed ones get compute(step,
    // resonance), and the first block after a reset jumps there, level
    // included.
    template <class Coefficients, class Compute>
    Coefficients blockTargets(Coefficients& current, float step, float resonance, float level,
                              Compute compute) {
        if (step == cachedStep && resonance == cachedResonance) return current;
        const Coefficients target = compute(step, resonance);
        if (cachedStep < 0.0f) {
            current = target;
            levelStart = level;
        }
        cachedStep = step;
        cachedResonance = resonance;
        return target;
    }

    // Per-sample increment of a ramp across the block.
    template <class T>
    T rampStep(T from, T to) const {
        return (to - from) / static_cast<T>(this->blockSize());
    }

    float knee = 0.5f;
    float cachedStep = -1.0f;
    float cachedResonance = -1.0f;
    float levelStart = 0.0f;  // the saturation level at the end of the last block
};

using ThreeInputFilterModule = FilterModule<ThreeInputAudioModule>;
using FourInputFilterModule = FilterModule<FourInputAudioModule>;
