#pragma once

// The output of a control-rate module: one float per block.
struct ControlSignal {
    float value = 0.0f;

    void set(float x) { value = x; }
    void clear() { value = 0.0f; }
};
