#pragma once

#include <cstdint>

// The render pass every oscillator shares, over the oscillator's N-input
// audio base. An oscillator that missed the previous block (it was not
// selected, or was just created or reset) first forgets its ramps and
// caches through resetState, so a module that comes back starts its width
// and depth ramps at the current values; its phases carry on. Classes
// without such state keep resetState empty, so the same pass serves all.
template <class Base>
class OscillatorModule : public Base {
public:
    using Base::Base;

    void update(std::uint32_t tick) override {
        if (!this->claimTickAfterGap(tick)) return;
        this->updateInputs(tick);
        this->process();
    }
};

// Start of a per-block ramp: the value the previous block ended on, or the
// new value when there is none (marked by a negative previous value).
inline float rampStart(float previous, float target) {
    return previous >= 0.0f ? previous : target;
}
