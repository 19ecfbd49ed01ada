#pragma once

// Integer types of the VST 2 binary interface. Opcodes, indices, counts and
// flags are 32 bits on every target; the `value` argument and every dispatcher
// or host-callback answer are pointer-sized (8 bytes on x86_64, 4 on i386).

#include <cstdint>

using VstInt32 = int32_t;
using VstIntPtr = intptr_t;

static_assert(sizeof(VstInt32) == 4);
static_assert(sizeof(VstIntPtr) == sizeof(void*));

// Narrows a pointer-sized argument to 32 bits, clamping instead of wrapping, so
// that a huge 64-bit value can never turn into a small valid-looking one.
constexpr VstInt32 vstClampToInt32(VstIntPtr value) {
    if (value > INT32_MAX) {
        return INT32_MAX;
    }
    if (value < INT32_MIN) {
        return INT32_MIN;
    }
    return static_cast<VstInt32>(value);
}
