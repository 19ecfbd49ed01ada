#pragma once

#include <atomic>
#include <bit>
#include <cstdint>

// The library's one pseudo-random source: a linear congruential generator
// x = x * 1103515245 + 12345 (mod 2^32) on the shared seed `randomSeed`,
// which starts at 12345 and is never reseeded. Every plug-in instance and
// every voice draws from the same sequence.
//
// The seed is atomic and every draw advances it with one atomic
// read-modify-write, so instances on different threads never lose or repeat
// a step; a single thread sees exactly the sequence above.
extern std::atomic<std::uint32_t> randomSeed;

inline constexpr std::uint32_t randomMultiplier = 1103515245u;
inline constexpr std::uint32_t randomIncrement = 12345u;
inline constexpr std::uint32_t randomInitialSeed = 12345u;

// One generator step.
constexpr std::uint32_t randomStep(std::uint32_t seed) {
    return seed * randomMultiplier + randomIncrement;
}

// The seed after `count` steps, in O(log count).
constexpr std::uint32_t randomStepMany(std::uint32_t seed, std::uint32_t count) {
    std::uint32_t mul = 1u, add = 0u;  // accumulated map x -> mul*x + add
    std::uint32_t stepMul = randomMultiplier, stepAdd = randomIncrement;  // map for 2^bit steps
    while (count != 0u) {
        if ((count & 1u) != 0u) {
            mul = mul * stepMul;
            add = add * stepMul + stepAdd;
        }
        stepAdd = stepAdd * stepMul + stepAdd;
        stepMul = stepMul * stepMul;
        count >>= 1;
    }
    return seed * mul + add;
}

// The float a seed stands for: its low 23 bits as the mantissa of a value
// in [1, 2) (unit) or [2, 4) (bipolar), shifted down.
inline float randomUnitFromSeed(std::uint32_t seed) {
    return std::bit_cast<float>((seed & 0x7FFFFFu) | 0x3F800000u) - 1.0f;  // [0, 1)
}
inline float randomBipolarFromSeed(std::uint32_t seed) {
    return std::bit_cast<float>((seed & 0x7FFFFFu) | 0x40000000u) - 3.0f;  // [-1, 1)
}

// Draws from the shared seed.
float randomUnit();
float randomBipolar();

// Draws from a private seed word, advancing it.
float randomUnit(std::uint32_t* seed);
float randomBipolar(std::uint32_t* seed);

// Reserves `count` consecutive steps of the shared sequence in one atomic
// operation and returns the seed before them; the caller then steps its own
// copy `count` times with randomStep. Used by per-sample generators (the
// noise) that would otherwise read the seed, run a block and write it back,
// which on two threads would repeat or drop numbers.
std::uint32_t randomReserve(std::uint32_t count);
