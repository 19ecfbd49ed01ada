#pragma once

// Editor rectangle handed to the host by effEditGetRect. The host reads it
// through a pointer into plug-in memory, so it must stay valid for as long as
// the editor object lives. Width = right - left, height = bottom - top.

#include <cstddef>
#include <cstdint>

struct ERect {
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
};

static_assert(sizeof(ERect) == 8);
static_assert(offsetof(ERect, top) == 0);
static_assert(offsetof(ERect, left) == 2);
static_assert(offsetof(ERect, bottom) == 4);
static_assert(offsetof(ERect, right) == 6);
