#pragma once

#include "engine/framework/InputModule.h"

#include <atomic>
#include <cstdint>

// The summing node of one modulation destination: the sum of its connected
// inputs (slot k belongs to assignable route k). It never tests its inputs
// while rendering: it runs one of 256 kernels, chosen by the bit mask of the
// connected inputs (bit k = input k), which pulls and sums exactly those
// inputs, from the lowest up (s = in_k + s, each partial sum a float).
class InputAdder : public EightInputModule {
public:
    using Kernel = void (*)(InputAdder& adder, std::uint32_t tick);

    explicit InputAdder(SynthContext* context);

    void update(std::uint32_t tick) override;
    void reset(std::uint32_t tick) override;

    // kernel = the table entry for mask (only its low 8 bits count). The
    // kernel is published with release order and read with acquire order, so
    // a renderer that sees a bit set also sees the link that was set before.
    void setMask(std::uint32_t mask);
    std::uint32_t mask() const { return currentMask.load(std::memory_order_relaxed); }

    // The kernel of a mask, from the constant table of 256.
    static Kernel kernelFor(std::uint32_t mask);

private:
    template <std::uint32_t M>
    friend void runInputAdderKernel(InputAdder& adder, std::uint32_t tick);

    std::atomic<Kernel> kernel;
    std::atomic<std::uint32_t> currentMask{0};
};
