#pragma once

#include <cstddef>

#include "platform/files/ByteSource.h"

// A regular file opened for reading. Anything else (a folder, a FIFO, a
// device, a socket) is refused at open without blocking: the file is opened
// non-blocking, checked, and only then switched to ordinary blocking reads.
class InputFile : public ByteSource {
public:
    InputFile() = default;
    ~InputFile() override;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Opens path; false when it does not exist, cannot be read or is not a
    // regular file. A file already open is closed first.
    bool open(const char* path);
    void close();
    bool isOpen() const { return descriptor >= 0; }

    // Reads exactly size bytes, retrying short and interrupted reads; the end
    // of the file before size bytes is a failure.
    bool readExact(void* destination, std::size_t size) override;

private:
    int descriptor = -1;
};
