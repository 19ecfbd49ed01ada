/*
 * Base for modules whose whole output is a single control value held in the module itself. Derived
 * classes write it through the protected signal; pointers from output() are valid only while the
 * module lives.
 */
#pragma once

#include "engine/framework/ControlSignal.h"
#include "engine/framework/Module.h"

// A control-rate module: one float per block.
class ScalarModule : public Module {
public:
    explicit ScalarModule(SynthContext* context);

    void clearOutput() override;

    ControlSignal* output() { return &signal; }
    const ControlSignal* output() const { return &signal; }
    float value() const { return signal.value; }

protected:
    ControlSignal signal;
};
