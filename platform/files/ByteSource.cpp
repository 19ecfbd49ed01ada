/*
 * Serves exact-size reads from a memory block; position stays at or below size, so the subtraction
 * in remaining() cannot wrap below zero.
 */
#include "platform/files/ByteSource.h"

#include <cstring>

MemoryByteSource::MemoryByteSource(const void* data, std::size_t size)
    : data(static_cast<const std::uint8_t*>(data)), size(data != nullptr ? size : 0) {}

bool MemoryByteSource::readExact(void* destination, std::size_t count) {
    if (count > remaining()) {
        position = size;
        return false;
    }
    if (count > 0) {
        std::memcpy(destination, data + position, count);
        position += count;
    }
    return true;
}
