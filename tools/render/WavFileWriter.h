#pragma once

// Writes the rendered audio as a 32-bit float WAV file (libsndfile) so that
// the target appears only complete: the samples go to a hidden temporary file
// in the target's folder, which is renamed over the target by commit(). A
// writer destroyed without commit, an error, or a fatal signal (interrupt,
// termination, a crash inside the plug-in) removes the temporary file.

#include <cstdint>
#include <string>
#include <vector>

#include <sndfile.h>

class WavFileWriter {
public:
    // Throws RenderError when the target cannot be written (missing or
    // read-only folder, the target is a folder, ...).
    WavFileWriter(const std::string& targetPath, int channels, int sampleRate);
    ~WavFileWriter();
    WavFileWriter(const WavFileWriter&) = delete;
    WavFileWriter& operator=(const WavFileWriter&) = delete;

    // Interleaved frames, gathered and written in large pieces (a host block
    // is far smaller than a disk write should be). Throws RenderError on a
    // write error (disk full), here or at commit.
    void write(const float* interleaved, int64_t frames);

    // Finishes the file and moves it to the target. Throws RenderError.
    void commit();

private:
    void flush();
    void discard();

    std::string target;
    std::string temporary;
    SNDFILE* file = nullptr;
    int channelCount;
    std::vector<float> gathered;
};
