#include "platform/files/AtomicFileWrite.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder part of a path ("." for a bare name, "/" for the root).
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    if (slash == 0) {
        return "/";
    }
    return path.substr(0, slash);
}

std::string baseNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Where the new bytes finally go: the path itself, or the file a symbolic
// link at the path names. Fails for a link that leads nowhere.
bool resolveTarget(const std::string& path, std::string& target, bool& exists, mode_t& mode) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno != ENOENT) {
            return false;
        }
        target = path;
        exists = false;
        return true;
    }
    if (S_ISLNK(info.st_mode)) {
        char* real = ::realpath(path.c_str(), nullptr);
        if (real == nullptr) {
            return false;
        }
        target = real;
        std::free(real);
        if (::lstat(target.c_str(), &info) != 0) {
            return false;
        }
    } else {
        target = path;
    }
    if (!S_ISREG(info.st_mode)) {
        return false;
    }
    exists = true;
    mode = info.st_mode & 07777;
    return true;
}

// Creates a new, empty file beside the target under a name no one else uses.
int createTemporaryBeside(const std::string& target, std::string& temporaryPath) {
    static std::atomic<std::uint32_t> counter{0};
    std::string base = baseNameOf(target);
    if (base.size() > 200) {
        base.resize(200);  // keep the temporary name within NAME_MAX
    }
    const std::string folder = folderOf(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryPath = folder + "/." + base + ".saving-" + std::to_string(::getpid()) + "-" +
                        std::to_string(counter.fetch_add(1));
        const int fd =
            ::open(temporaryPath.c_str(),
                   O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0666);
        if (fd >= 0) {
            return fd;
        }
        if (errno != EEXIST && errno != EINTR) {
            return -1;
        }
    }
    return -1;
}

bool writeAll(int fd, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t written = ::write(fd, bytes + done, size - done);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (written == 0) {
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// Makes the rename itself durable; a failure here loses nothing, so it is
// not reported.
void flushFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

bool writeFileAtomically(const char* path, const void* data, std::size_t size) {
    if (path == nullptr || path[0] == '\0' || (data == nullptr && size > 0)) {
        return false;
    }
    std::string target;
    bool exists = false;
    mode_t mode = 0;
    if (!resolveTarget(path, target, exists, mode)) {
        return false;
    }
    std::string temporaryPath;
    const int fd = createTemporaryBeside(target, temporaryPath);
    if (fd < 0) {
        return false;
    }
    if (exists) {
        ::fchmod(fd, mode);  // best effort: some file systems keep no modes
    }
    bool ok = writeAll(fd, data, size) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temporaryPath.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temporaryPath.c_str());
        return false;
    }
    flushFolder(folderOf(target));
    return true;
}
