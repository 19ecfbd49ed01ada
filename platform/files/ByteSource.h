#pragma once

#include <cstddef>
#include <cstdint>

// A stream that is read in exact sizes: a read either delivers every byte
// asked for or fails. Readers of file formats take one, so that they run the
// same on a file and on bytes in memory.
class ByteSource {
public:
    virtual ~ByteSource() = default;

    // Fills destination with exactly size bytes and returns true, or returns
    // false when fewer are available (the source is then used up) or reading
    // fails. What a failed read leaves in destination is unspecified.
    virtual bool readExact(void* destination, std::size_t size) = 0;
};

// Bytes in memory, not owned; they must outlive the source.
class MemoryByteSource : public ByteSource {
public:
    MemoryByteSource(const void* data, std::size_t size);

    bool readExact(void* destination, std::size_t size) override;

    // Bytes not read yet.
    std::size_t remaining() const { return size - position; }

private:
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position = 0;
};
