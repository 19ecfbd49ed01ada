/*
 * Gathers interleaved samples in memory, passes them through libsndfile to a temporary file, and
 * renames that file over the target once it is closed. The constructor creates the file, write()
 * fills the buffer and flush() empties it. commit() comes last, and write() must not follow it,
 * because the file handle is gone by then. Failures in flush() and commit() go through discard(),
 * which the destructor also calls. The temporary's path is mirrored in a process-wide buffer,
 * where the signal handler finds it.
 */
#include "tools/render/WavFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <vector>

#include "tools/render/RenderError.h"

namespace {

// The temporary file a fatal signal must remove. A plain buffer, because the
// signal handler may only call async-signal-safe functions (unlink, raise).
char pendingPath[4096] = {};

void removePendingAndDie(int signalNumber) {
    if (pendingPath[0] != '\0') {
        unlink(pendingPath);
    }
    // The handler was installed with SA_RESETHAND, so this ends the process
    // with the signal's own default action and exit status.
    raise(signalNumber);
}

void installSignalCleanup() {
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    struct sigaction action {};
    action.sa_handler = &removePendingAndDie;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (int signalNumber :
         {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        sigaction(signalNumber, &action, nullptr);
    }
}

void setPending(const std::string& path) {
    if (path.size() < sizeof pendingPath) {
        std::memcpy(pendingPath, path.c_str(), path.size() + 1);
    }
}

// The handler tests only the first character, so clearing that one disarms it.
void clearPending() { pendingPath[0] = '\0'; }

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    // "/a.wav" must give "/", since the text before its slash is empty; "out/a.wav" gives "out".
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Frames gathered before one write: 64 KiB of stereo samples.
constexpr std::size_t kGatheredFrames = 8192;

}  // namespace

WavFileWriter::WavFileWriter(const std::string& targetPath, int channels, int sampleRate)
    : target(targetPath), channelCount(channels) {
    const std::string name = nameOf(target);
    if (name.empty() || name == "." || name == "..") {
        throw RenderError("cannot write output " + quoted(target) + ": it names a folder");
    }
    struct stat info {};
    if (stat(target.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        throw RenderError("cannot write output " + quoted(target) + ": it is a folder");
    }

    installSignalCleanup();
    // Staying in the target's folder keeps both names on one filesystem, which rename() needs. For
    // "out/a.wav" the pattern is "out/.a.wav.XXXXXX".
    std::string pattern = folderOf(target) + "/." + name + ".XXXXXX";
    // mkstemp replaces the X's in place, so it needs a writable, terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = mkstemp(buffer.data());
    if (fd < 0) {
        throw RenderError("cannot write output " + quoted(target) + ": " + std::strerror(errno) +
                          " (folder " + quoted(folderOf(target)) + ")");
    }
    temporary = buffer.data();
    setPending(temporary);

    // mkstemp makes the file private; give it the permissions a new file
    // normally gets.
    const mode_t mask = umask(0);
    // The mask can only be read by setting it, so it is put back at once. With a mask of 022 the
    // file gets mode 0644.
    umask(mask);
    fchmod(fd, 0666 & ~mask);

    SF_INFO format{};
    format.samplerate = sampleRate;
    format.channels = channels;
    format.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    // SF_TRUE hands the descriptor to libsndfile, so sf_close() closes it as well.
    file = sf_open_fd(fd, SFM_WRITE, &format, SF_TRUE);
    if (file == nullptr) {
        const std::string reason = sf_strerror(nullptr);
        ::close(fd);
        discard();
        throw RenderError("cannot write output " + quoted(target) + ": " + reason);
    }
    gathered.reserve(kGatheredFrames * static_cast<std::size_t>(channels));
}

WavFileWriter::~WavFileWriter() { discard(); }

void WavFileWriter::discard() {
    if (file != nullptr) {
        sf_close(file);
        file = nullptr;
    }
    // After a successful commit the path is empty, so the destructor's call removes nothing.
    if (!temporary.empty()) {
        unlink(temporary.c_str());
        temporary.clear();
        clearPending();
    }
}

void WavFileWriter::write(const float* interleaved, int64_t frames) {
    const std::size_t channels = static_cast<std::size_t>(channelCount);
    const std::size_t capacity = kGatheredFrames * channels;
    const std::size_t samples = static_cast<std::size_t>(frames) * channels;
    // Older samples go out first, which keeps the audio in order. In stereo the capacity is 16384
    // samples: with 16000 held, 512 more trigger a flush.
    if (gathered.size() + samples > capacity) flush();
    if (samples > capacity) {
        // More than one piece at once: written as it comes.
        gathered.assign(interleaved, interleaved + samples);
        flush();
        return;
    }
    gathered.insert(gathered.end(), interleaved, interleaved + samples);
}

void WavFileWriter::flush() {
    if (gathered.empty()) return;
    const auto frames =
        static_cast<sf_count_t>(gathered.size() / static_cast<std::size_t>(channelCount));
    // The count is in frames, not samples: 16384 stereo samples are 8192 frames.
    const sf_count_t written = sf_writef_float(file, gathered.data(), frames);
    gathered.clear();
    if (written != frames) {
        // The reason is fetched first because discard() closes the handle it comes from.
        const std::string reason = sf_strerror(file);
        discard();
        throw RenderError("cannot write output " + quoted(target) + ": " + reason);
    }
}

void WavFileWriter::commit() {
    flush();
    // Pushes the data to disk before the rename makes it visible under the target's name.
    sf_write_sync(file);
    const int closeError = sf_close(file);
    file = nullptr;
    if (closeError != 0) {
        // The handle no longer exists here, so the text is looked up by error number.
        const std::string reason = sf_error_number(closeError);
        discard();
        throw RenderError("cannot write output " + quoted(target) + ": " + reason);
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        const std::string reason = std::strerror(errno);
        discard();
        throw RenderError("cannot write output " + quoted(target) + ": " + reason);
    }
    temporary.clear();
    clearPending();
}
