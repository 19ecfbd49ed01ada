#include "tools/render/MidiFileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include <glib.h>
#include <smf.h>

#include "tools/render/RenderError.h"

namespace {

// libsmf reports why a file fails through GLib's log. While a file loads, the
// messages are collected here instead of printed, and the first one becomes
// part of the tool's own error message.
class SmfMessageCapture {
public:
    SmfMessageCapture() { previous = g_log_set_default_handler(&SmfMessageCapture::collect, this); }
    ~SmfMessageCapture() { g_log_set_default_handler(previous, nullptr); }
    SmfMessageCapture(const SmfMessageCapture&) = delete;
    SmfMessageCapture& operator=(const SmfMessageCapture&) = delete;

    const std::string& firstMessage() const { return first; }

private:
    static void collect(const gchar*, GLogLevelFlags, const gchar* message, gpointer self) {
        auto* capture = static_cast<SmfMessageCapture*>(self);
        if (capture->first.empty() && message != nullptr) {
            capture->first = message;
        }
    }

    GLogFunc previous = nullptr;
    std::string first;
};

struct SmfDeleter {
    void operator()(smf_t* smf) const { smf_delete(smf); }
};

// The whole file, or an error naming why it cannot be read.
std::string readWholeFile(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        throw RenderError("cannot read MIDI file " + quoted(path) + ": " + std::strerror(errno));
    }
    if (S_ISDIR(info.st_mode)) {
        throw RenderError("cannot read MIDI file " + quoted(path) + ": it is a folder");
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        throw RenderError("cannot read MIDI file " + quoted(path) + ": " + std::strerror(errno));
    }
    std::string bytes;
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        bytes.append(buffer, got);
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        throw RenderError("cannot read MIDI file " + quoted(path) + ": read error");
    }
    return bytes;
}

uint32_t bigEndian32(const std::string& bytes, std::size_t at) {
    uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// libsmf trusts the chunk lengths of a file and reads past the end of a
// truncated one. Only the chunk framing is checked here (the events are left
// to libsmf): every chunk lies inside the file and there are as many track
// chunks as the header announces. An empty text means the framing is sound.
std::string chunkFramingProblem(const std::string& bytes) {
    constexpr std::size_t kChunkHeader = 8;
    if (bytes.size() < kChunkHeader + 6 || bytes.compare(0, 4, "MThd") != 0) {
        return std::string();
    }
    const std::size_t headerLength = bigEndian32(bytes, 4);
    const std::size_t declaredTracks =
        (static_cast<unsigned char>(bytes[10]) << 8) | static_cast<unsigned char>(bytes[11]);
    std::size_t trackChunks = 0;
    // Bytes after the announced tracks are ignored, as libsmf does.
    for (std::size_t at = 0; at < bytes.size() && (at == 0 || trackChunks < declaredTracks);) {
        if (bytes.size() - at < kChunkHeader) {
            return "it is truncated (a chunk header is cut off)";
        }
        const std::size_t length = at == 0 ? headerLength : bigEndian32(bytes, at + 4);
        if (length > bytes.size() - at - kChunkHeader) {
            return "it is truncated (a chunk runs past the end of the file)";
        }
        if (at > 0 && bytes.compare(at, 4, "MTrk") == 0) {
            ++trackChunks;
        }
        at += kChunkHeader + length;
    }
    if (trackChunks < declaredTracks) {
        return "it is truncated (" + std::to_string(trackChunks) + " of " +
               std::to_string(declaredTracks) + " tracks present)";
    }
    return std::string();
}

// libsmf stops the whole process with a failed assertion on some damaged
// files (a track that ends without its end-of-track event, for one). A
// child process tries the file first, so that such a file becomes an error
// message instead of a crash.
bool smfLoadSurvives(const std::string& bytes) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        return true;  // cannot probe; load directly
    }
    if (child == 0) {
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) {
            dup2(devNull, STDERR_FILENO);
            dup2(devNull, STDOUT_FILENO);
        }
        smf_t* smf = smf_load_from_memory(bytes.data(), static_cast<int>(bytes.size()));
        _exit(smf != nullptr ? 0 : 1);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    return !WIFSIGNALED(status);
}

int64_t secondsToFrame(double seconds, double sampleRate) {
    return static_cast<int64_t>(std::llround(seconds * sampleRate));
}

}  // namespace

MidiSequence readMidiFile(const std::string& path, double sampleRate, double maxSeconds) {
    const std::string bytes = readWholeFile(path);
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        throw RenderError("cannot read MIDI file " + quoted(path) + ": it is too large");
    }
    if (const std::string problem = chunkFramingProblem(bytes); !problem.empty()) {
        throw RenderError("cannot read MIDI file " + quoted(path) +
                          ": it is not a valid Standard MIDI File, " + problem);
    }
    if (!smfLoadSurvives(bytes)) {
        throw RenderError("cannot read MIDI file " + quoted(path) +
                          ": it is not a valid Standard MIDI File (damaged or truncated)");
    }

    std::unique_ptr<smf_t, SmfDeleter> smf;
    std::string reason;
    {
        SmfMessageCapture capture;
        smf.reset(smf_load_from_memory(bytes.data(), static_cast<int>(bytes.size())));
        reason = capture.firstMessage();
    }
    if (!smf) {
        throw RenderError("cannot read MIDI file " + quoted(path) +
                          ": it is not a valid Standard MIDI File" +
                          (reason.empty() ? std::string() : " (" + reason + ")"));
    }

    MidiSequence sequence;
    int channelEvents = 0;
    smf_rewind(smf.get());
    while (smf_event_t* event = smf_get_next_event(smf.get())) {
        const double seconds = event->time_seconds;
        if (!std::isfinite(seconds) || seconds < 0.0) {
            throw RenderError("MIDI file " + quoted(path) + " has an event at an invalid time");
        }
        if (seconds > maxSeconds) {
            char text[160];
            std::snprintf(text, sizeof text,
                          "MIDI file %s has events at %.0f s, beyond the longest render "
                          "(%.0f s)",
                          quoted(path).c_str(), seconds, maxSeconds);
            throw RenderError(text);
        }
        if (event->midi_buffer_length < 1 || event->midi_buffer == nullptr) {
            continue;
        }
        const uint8_t status = event->midi_buffer[0];
        const int dataBytes = channelMessageDataBytes(status);
        if (dataBytes < 0 || event->midi_buffer_length < 1 + dataBytes) {
            continue;  // meta, system exclusive or system events are not played
        }
        TimedMidiEvent timed;
        timed.frame = secondsToFrame(seconds, sampleRate);
        timed.size = static_cast<uint8_t>(1 + dataBytes);
        for (int i = 0; i < timed.size; ++i) {
            timed.bytes[i] = event->midi_buffer[i];
        }
        sequence.addEvent(timed);
        ++channelEvents;
    }

    if (channelEvents == 0) {
        throw RenderError("MIDI file " + quoted(path) +
                          " has no notes or other channel events to play");
    }

    for (int i = 0;; ++i) {
        const smf_tempo_t* tempo = smf_get_tempo_by_number(smf.get(), i);
        if (tempo == nullptr) {
            break;
        }
        if (tempo->microseconds_per_quarter_note > 0) {
            sequence.addTempoChange(secondsToFrame(tempo->time_seconds, sampleRate),
                                    60.0e6 / tempo->microseconds_per_quarter_note);
        }
    }

    char description[64];
    std::snprintf(description, sizeof description, "%d events in %d track%s", channelEvents,
                  smf->number_of_tracks, smf->number_of_tracks == 1 ? "" : "s");
    sequence.setDescription(description);
    return sequence;
}
