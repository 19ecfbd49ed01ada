#pragma once

#include <cstdint>

// Sets count 32-bit words starting at address to 0.
void zeroWords(void* address, int count);
