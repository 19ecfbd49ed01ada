#pragma once

#include <cmath>
#include <cstdint>

// The state and step shared by the one-pole lags: y = (1 - c) * x + c * y,
// with a pending jump that makes y start at the input instead of gliding from
// wherever it was (after construction, a reset or a skipped block).
struct OnePoleLag {
    float value = 0.0f;
    bool jumpPending = true;

    // A lag that was not updated in the block before `tick` (or never) jumps.
    void noteTick(std::uint32_t previousStamp, std::uint32_t tick) {
        if (previousStamp + 1u != tick) jumpPending = true;
    }

    // One block towards x with coefficient c (1 - c given as oneMinusC).
    //
    // A jump outputs x itself: the blend (1 - c) * x + c * x can differ from x
    // in the last bit, and a jumping lag is meant to show its input exactly.
    // A NaN or infinite input is not taken in: the lag holds its last value
    // (a pending jump waits for the next finite input), so one bad block can
    // never leave the lag stuck at NaN or infinity.
    float step(float x, float c, float oneMinusC, bool forceJump = false) {
        if (!std::isfinite(x)) return value;
        if (jumpPending || forceJump) {
            jumpPending = false;
            value = x;
            return value;
        }
        value = oneMinusC * x + c * value;
        return value;
    }

    // The coefficient read from a lag-coefficient input, kept within 0..1 so
    // that the lag always stays between its old value and its input (a NaN
    // coefficient follows the input at once).
    static float safeCoefficient(float c) {
        if (!(c > 0.0f)) return 0.0f;
        return c > 1.0f ? 1.0f : c;
    }
};
