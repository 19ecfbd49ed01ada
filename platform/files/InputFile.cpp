/*
 * Delivers exact-size reads from a descriptor that is -1 whenever no file is open. Opening closes
 * the earlier file first, so a failed open leaves nothing open, and the new descriptor is stored
 * only after every check has passed.
 */
#include "platform/files/InputFile.h"

#include <cerrno>
#include <cstdint>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

InputFile::~InputFile() { close(); }

bool InputFile::open(const char* path) {
    close();
    if (path == nullptr || path[0] == '\0') {
        return false;
    }
    // O_NONBLOCK keeps open() from waiting on a FIFO without a writer or on a
    // device; the type check below then refuses those.
    int fd;
    do {
        fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    // Reads the flags first so that only O_NONBLOCK is cleared and the other status flags stay as
    // they are.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return false;
    }
    descriptor = fd;
    return true;
}

void InputFile::close() {
    if (descriptor >= 0) {
        ::close(descriptor);
        descriptor = -1;
    }
}

bool InputFile::readExact(void* destination, std::size_t size) {
    if (descriptor < 0) {
        return false;
    }
    auto* out = static_cast<std::uint8_t*>(destination);
    std::size_t done = 0;
    while (done < size) {
        // One read may deliver less than asked: for 100 bytes, a first read of 60 leaves done at
        // 60 and the next asks for 40.
        const ssize_t got = ::read(descriptor, out + done, size - done);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (got == 0) {
            return false;  // end of file before the full size
        }
        done += static_cast<std::size_t>(got);
    }
    return true;
}
