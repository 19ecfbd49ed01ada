#include "engine/modulation/InputAdder.h"

#include <array>
#include <bit>
#include <utility>

namespace {

constexpr int adderInputs = 8;

template <std::uint32_t M, int K>
inline void pullConnected(InputAdder& adder, std::uint32_t tick) {
    if constexpr (K < adderInputs) {
        if constexpr ((M >> K) & 1u) adder.input(K)->pull(tick);
        pullConnected<M, K + 1>(adder, tick);
    }
}

template <std::uint32_t M, int K>
inline float sumConnected(const InputAdder& adder, float sum) {
    if constexpr (K < adderInputs) {
        if constexpr ((M >> K) & 1u) sum = adder.inputValue(K) + sum;
        return sumConnected<M, K + 1>(adder, sum);
    } else {
        return sum;
    }
}

}  // namespace

// The kernel of mask M: pulls the inputs whose bits are set, in ascending
// order, then stores their sum (0.0 for mask 0). Inputs whose bits are clear
// are never read.
template <std::uint32_t M>
void runInputAdderKernel(InputAdder& adder, std::uint32_t tick) {
    if constexpr (M == 0u) {
        adder.signal.set(0.0f);
    } else {
        pullConnected<M, 0>(adder, tick);
        constexpr int lowest = std::countr_zero(M);
        adder.signal.set(sumConnected<M, lowest + 1>(adder, adder.inputValue(lowest)));
    }
}

namespace {

template <std::size_t... Masks>
constexpr std::array<InputAdder::Kernel, sizeof...(Masks)> makeKernelTable(
    std::index_sequence<Masks...>) {
    return {&runInputAdderKernel<static_cast<std::uint32_t>(Masks)>...};
}

// Constant data: complete before the first adder exists.
constexpr std::array<InputAdder::Kernel, 256> kernelTable =
    makeKernelTable(std::make_index_sequence<256>{});

}  // namespace

InputAdder::InputAdder(SynthContext* context) : EightInputModule(context), kernel(kernelTable[0]) {}

InputAdder::Kernel InputAdder::kernelFor(std::uint32_t mask) { return kernelTable[mask & 0xFFu]; }

void InputAdder::update(std::uint32_t tick) {
    if (!claimTick(tick)) return;
    kernel.load(std::memory_order_acquire)(*this, tick);
}

void InputAdder::reset(std::uint32_t tick) {
    if (!claimTick(tick)) return;
    clearOutput();
    // Every link is reset, connected or not; unconnected links point at the
    // context's zero constant, which ignores passes.
    resetInputs(tick);
}

void InputAdder::setMask(std::uint32_t mask) {
    mask &= 0xFFu;
    currentMask.store(mask, std::memory_order_relaxed);
    kernel.store(kernelTable[mask], std::memory_order_release);
}
