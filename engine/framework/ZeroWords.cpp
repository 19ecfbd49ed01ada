/*
 * Clears 32-bit words; the count is checked before the cast because a negative one would become a
 * huge size.
 */
#include "engine/framework/ZeroWords.h"

#include <cstring>

void zeroWords(void* address, int count) {
    if (count > 0) std::memset(address, 0, static_cast<std::size_t>(count) * sizeof(std::uint32_t));
}
