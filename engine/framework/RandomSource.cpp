#include "engine/framework/RandomSource.h"

// Constant-initialised, so draws made by static constructors see it too.
constinit std::atomic<std::uint32_t> randomSeed{randomInitialSeed};

static_assert(std::atomic<std::uint32_t>::is_always_lock_free,
              "the audio thread draws random numbers");

namespace {

// Advances the shared seed by `count` steps atomically; returns the seed
// before and after.
struct SeedSpan {
    std::uint32_t before;
    std::uint32_t after;
};

SeedSpan advanceShared(std::uint32_t count) {
    std::uint32_t before = randomSeed.load(std::memory_order_relaxed);
    std::uint32_t after = randomStepMany(before, count);
    while (!randomSeed.compare_exchange_weak(before, after, std::memory_order_relaxed)) {
        after = randomStepMany(before, count);
    }
    return {before, after};
}

}  // namespace

float randomUnit() { return randomUnitFromSeed(advanceShared(1).after); }

float randomBipolar() { return randomBipolarFromSeed(advanceShared(1).after); }

float randomUnit(std::uint32_t* seed) {
    *seed = randomStep(*seed);
    return randomUnitFromSeed(*seed);
}

float randomBipolar(std::uint32_t* seed) {
    *seed = randomStep(*seed);
    return randomBipolarFromSeed(*seed);
}

std::uint32_t randomReserve(std::uint32_t count) { return advanceShared(count).before; }
