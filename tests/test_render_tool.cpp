// The command-line host quorvel2-render, run as a separate process the way a
// user runs it: on a MIDI file the test writes itself, on the demo phrase, and
// on every kind of bad input. A stand-in plug-in (render_stub_plugin.cpp)
// makes sample-exact checks possible and logs what the host did; the real
// plug-in library, when it is built, is checked for sound where the notes are.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sndfile.h>

#include "tests/support/TempFolder.h"

namespace {

// ---------------------------------------------------------------------------
// Files and folders.

std::string readFile(const std::string& path) {
    // A file that can't be opened reads as an empty string, so a missing log or capture shows up
    // as text not found in a later check.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The length comes from the string and the mode is binary, so NUL bytes and line ends reach the
// disk unchanged. The stream closes on return, so the file is complete before a tool run can read
// it.
void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// ---------------------------------------------------------------------------
// Running the tool.

struct ToolRun {
    int status = -1;  // exit status, or 128 + signal
    std::string out;
    std::string err;
};

// Starts the tool in `workFolder` with stdout and stderr going to files there;
// RENDER_STUB_LOG points the stand-in's log at `logPath` when given.
pid_t startTool(const std::vector<std::string>& args, const std::string& workFolder,
                const std::string& outFile, const std::string& errFile,
                const std::string& logPath) {
    // The parent gets the pid back at once while the tool is still running. The caller owns that
    // child and must pass the pid to waitStatus exactly once, or it stays behind as a zombie.
    const pid_t pid = fork();
    if (pid == 0) {
        // Changing folder comes first, so relative paths in the arguments, the capture files and
        // the tool path itself are looked up from workFolder.
        if (chdir(workFolder.c_str()) != 0) {
            // _exit skips the exit handlers and stdio buffers copied from the test process, which
            // would otherwise run or be flushed a second time. The codes tell the failures apart:
            // 126 for the folder, 127 for a tool that could not be started.
            _exit(126);
        }
        const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Descriptors 1 and 2 stay open across execv, so the tool writes to these files without
        // knowing about them.
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        if (!logPath.empty()) {
            // Set after the fork, so the variable exists only in this child and never in the test
            // process or in other runs.
            setenv("RENDER_STUB_LOG", logPath.c_str(), 1);
        }
        // execv wants non-const pointers but does not change the strings. They point into args,
        // which lives until execv has replaced the process.
        std::vector<char*> argv{const_cast<char*>(RENDER_TOOL_PATH)};
        for (const std::string& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        // execv takes no count and finds the end of the list by this null pointer.
        argv.push_back(nullptr);
        execv(RENDER_TOOL_PATH, argv.data());
        _exit(127);
    }
    return pid;
}

// Blocks until the child ends and reaps it. An exit code comes back as it is, and a fatal signal
// as 128 plus its number, so SIGINT (2) gives 130. Callers use 128 as the border between an
// orderly exit and a crash.
int waitStatus(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Runs the tool to its end. Its own output files live in a separate folder so
// that the folder under test sees only what the tool itself writes.
ToolRun runTool(const std::vector<std::string>& args, const std::string& workFolder,
                const std::string& logPath = "") {
    // One folder serves every call in the test process, and startTool truncates both files on each
    // run. That works because runs through here follow one another; a run in the background needs
    // capture files of its own.
    static TempFolder captureFolder{"render_tool"};
    const std::string outFile = captureFolder / "stdout";
    const std::string errFile = captureFolder / "stderr";
    ToolRun run;
    // The files are read only after the tool has ended, so the text is complete, and it is copied
    // into the result before a later run overwrites it.
    run.status = waitStatus(startTool(args, workFolder, outFile, errFile, logPath));
    run.out = readFile(outFile);
    run.err = readFile(errFile);
    return run;
}

// The pair goes in front, so the caller's last argument stays last. The case that ends in a bare
// "--rate" depends on this: anything added after it would be taken as its value.
std::vector<std::string> withStub(std::vector<std::string> args) {
    args.insert(args.begin(), {"--plugin", RENDER_STUB_PLUGIN_PATH});
    return args;
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// ---------------------------------------------------------------------------
// WAV files.

struct Wav {
    int channels = 0;
    int rate = 0;
    int64_t frames = 0;
    std::vector<float> samples;  // interleaved

    // Frame 3, channel 1 of a stereo file is sample 3 * 2 + 1 = 7. Nothing checks the range, so
    // tests assert the channel and frame counts before they look at samples.
    float at(int64_t frame, int channel) const {
        return samples[static_cast<std::size_t>(frame * channels + channel)];
    }
    // Largest magnitude of a channel over [begin, end).
    float peak(int64_t begin, int64_t end, int channel = 0) const {
        // An empty range gives 0, the same as silence.
        float result = 0.0f;
        for (int64_t f = begin; f < end; ++f) {
            result = std::max(result, std::fabs(at(f, channel)));
        }
        return result;
    }
    // The range must hold at least one frame, since the sum is divided by its length. Squares are
    // added in double so that long ranges do not lose the small ones.
    float rms(int64_t begin, int64_t end, int channel = 0) const {
        double sum = 0.0;
        for (int64_t f = begin; f < end; ++f) {
            sum += static_cast<double>(at(f, channel)) * at(f, channel);
        }
        return static_cast<float>(std::sqrt(sum / static_cast<double>(end - begin)));
    }
    // First frame at or after `begin` whose magnitude exceeds the threshold, or -1.
    int64_t firstAbove(int64_t begin, float threshold) const {
        // Looks at channel 0 only. The comparison is strict, so a threshold of 0 finds the first
        // sample that is not exactly zero.
        for (int64_t f = begin; f < frames; ++f) {
            if (std::fabs(at(f, 0)) > threshold) {
                return f;
            }
        }
        return -1;
    }
};

// Returns a value, so it can't use the ASSERT macros. A file that does not open is recorded as a
// failure and gives a Wav with 0 channels and 0 frames, which the callers' own asserts then catch.
Wav readWav(const std::string& path) {
    Wav wav;
    // libsndfile requires the format field to be 0 when a file is opened for reading.
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        // With no handle to ask, a null argument fetches the error of the failed open.
        ADD_FAILURE() << "cannot open " << path << ": " << sf_strerror(nullptr);
        return wav;
    }
    // Float samples carry the plug-in's output without rounding to integers, which the exact
    // comparisons in the tests rely on.
    EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
    wav.channels = info.channels;
    wav.rate = info.samplerate;
    wav.frames = info.frames;
    wav.samples.resize(static_cast<std::size_t>(info.frames * info.channels));
    // This call counts frames, not single samples, so the buffer must hold frames times channels.
    EXPECT_EQ(sf_readf_float(file, wav.samples.data(), info.frames), info.frames);
    sf_close(file);
    return wav;
}

// ---------------------------------------------------------------------------
// Standard MIDI Files, written byte by byte.

class MidiFileBuilder {
public:
    // At 500000 microseconds per quarter, 480 ticks last 0.5 s, which is 24000 frames at 48 kHz.
    static constexpr int kTicksPerQuarter = 480;

    // Events are added at absolute ticks, in time order.
    MidiFileBuilder& tempo(int tick, int microsecondsPerQuarter) {
        // A tempo event carries the value as three bytes, highest first: 500000 is 0x07A120 and
        // gives 07 A1 20. Larger values than 24 bits can hold lose their top bits.
        return event(tick, {0xFF, 0x51, 0x03, static_cast<uint8_t>(microsecondsPerQuarter >> 16),
                            static_cast<uint8_t>(microsecondsPerQuarter >> 8),
                            static_cast<uint8_t>(microsecondsPerQuarter)});
    }
    // Key and velocity must stay below 128, because a set top bit marks a status byte. Velocity 0
    // would count as a note-off.
    MidiFileBuilder& noteOn(int tick, uint8_t key, uint8_t velocity) {
        return event(tick, {0x90, key, velocity});
    }
    MidiFileBuilder& noteOff(int tick, uint8_t key) { return event(tick, {0x80, key, 0x40}); }

    // Works on a copy of the events, so the builder is unchanged and can be extended or asked
    // again.
    std::string bytes() const {
        std::string track = events;
        // The end-of-track event is 00 FF 2F 00: no delay, the type, and a length of 0. The zeros
        // are added as single characters because a C string would end at them.
        track += '\0';
        track += "\xFF\x2F";
        track += '\0';  // end of track
        std::string file = "MThd";
        // The header's length field is 6, for the three two-byte values that follow.
        appendBig(file, 6, 4);
        appendBig(file, 0, 2);  // format 0
        appendBig(file, 1, 2);  // one track
        appendBig(file, kTicksPerQuarter, 2);
        file += "MTrk";
        // The length must count the end-of-track event too, so it is taken after that has been
        // added.
        appendBig(file, static_cast<uint32_t>(track.size()), 4);
        return file + track;
    }

private:
    // Stores the distance from the previous event, so ticks may repeat but not go back: a negative
    // distance would turn into a huge unsigned one. Events on the same tick keep the order of the
    // calls, as with the note-off and the tempo change at tick 960.
    MidiFileBuilder& event(int tick, std::initializer_list<uint8_t> data) {
        appendVariable(events, static_cast<uint32_t>(tick - lastTick));
        lastTick = tick;
        for (uint8_t byte : data) {
            events += static_cast<char>(byte);
        }
        return *this;
    }
    // Writes the lowest `bytes` bytes of the value, highest first: 480 in two bytes is 01 E0.
    static void appendBig(std::string& out, uint32_t value, int bytes) {
        for (int i = bytes - 1; i >= 0; --i) {
            out += static_cast<char>((value >> (8 * i)) & 0xFF);
        }
    }
    // Writes a MIDI variable-length number, seven bits per byte, with the top bit set on every
    // byte but the last. 480 splits into 0x60 and 3 and comes out as 83 60. Five groups are enough
    // for any 32-bit value, and the do loop makes 0 a single 00 byte.
    static void appendVariable(std::string& out, uint32_t value) {
        char groups[5];
        int count = 0;
        do {
            groups[count++] = static_cast<char>(value & 0x7F);
            value >>= 7;
        } while (value != 0);
        // The groups were collected lowest first, so they go out backwards. The loop stops with
        // groups[0] left, the one byte that must not carry the top bit.
        while (count > 1) {
            out += static_cast<char>(groups[--count] | 0x80);
        }
        out += groups[0];
    }
    // Only the timed events; bytes() adds the headers and the end of the track.
    std::string events;
    int lastTick = 0;
};

// Two notes around a tempo change, at 48 kHz:
//   120 BPM: key 60 from tick 480 (0.5 s, frame 24000) to tick 960 (1 s, 48000);
//   240 BPM from tick 960: key 72 from tick 1440 (1.25 s, 60000) to 1920 (1.5 s, 72000).
constexpr int kRate = 48000;
constexpr int64_t kFirstOn = 24000, kFirstOff = 48000, kSecondOn = 60000, kSecondOff = 72000;
constexpr uint8_t kVelocity = 100;

std::string twoNoteFile() {
    return MidiFileBuilder()
        .tempo(0, 500000)
        .noteOn(480, 60, kVelocity)
        .noteOff(960, 60)
        .tempo(960, 250000)
        .noteOn(1440, 72, kVelocity)
        .noteOff(1920, 72)
        .bytes();
}

// ---------------------------------------------------------------------------
// With the stand-in plug-in.

TEST(RenderTool, NotesSoundAtTheirFramesAndSilenceFollowsForEveryBlockSize) {
    TempFolder folder{"render_tool"};
    writeFile(folder / "two.mid", twoNoteFile());
    const int64_t tailFrames = kRate / 2;
    const float noteLevel = 0.5f * kVelocity / 127.0f;  // stand-in's default gain 0.5

    std::vector<float> firstSamples;
    // 37 and 4096 divide none of the note frames, so with them notes start and stop inside a
    // block. With 64, frame 24000 is a block start (375 * 64) but frame 60000 is not.
    for (int block : {1, 37, 64, 4096}) {
        SCOPED_TRACE("block " + std::to_string(block));
        const std::string out = "block" + std::to_string(block) + ".wav";
        const std::string log = folder / "log";
        const ToolRun run =
            runTool(withStub({"two.mid", "--rate", std::to_string(kRate), "--block",
                              std::to_string(block), "--tail", "0.5", "--out", out}),
                    folder.str(), log);
        ASSERT_EQ(run.status, 0) << run.err;

        const Wav wav = readWav(folder / out);
        ASSERT_EQ(wav.channels, 2);
        EXPECT_EQ(wav.rate, kRate);
        // The length is counted from the last note-off: 72000 + 24000 = 96000 frames. The checks
        // below read up to that frame, so a wrong length must stop the test here.
        ASSERT_EQ(wav.frames, kSecondOff + tailFrames);

        // Silence before, between and after the notes; each onset on its frame,
        // at the cosine's peak; the right channel at half the left.
        EXPECT_EQ(wav.peak(0, kFirstOn), 0.0f);
        EXPECT_EQ(wav.firstAbove(0, 0.0f), kFirstOn);
        EXPECT_NEAR(wav.at(kFirstOn, 0), noteLevel, 1e-6f);
        // A steady cosine has an rms of about 0.71 of its peak, so 0.3 leaves room and still fails
        // if the note drops out for most of its length.
        EXPECT_GT(wav.rms(kFirstOn, kFirstOff), 0.3f * noteLevel);
        EXPECT_EQ(wav.peak(kFirstOff, kSecondOn), 0.0f);
        EXPECT_EQ(wav.firstAbove(kFirstOff, 0.0f), kSecondOn);
        EXPECT_NEAR(wav.at(kSecondOn, 0), noteLevel, 1e-6f);
        EXPECT_EQ(wav.peak(kSecondOff, wav.frames), 0.0f);
        for (int64_t f = kFirstOn; f < kFirstOn + 100; ++f) {
            // Halving a float is exact at this level, so the channels can be compared without a
            // tolerance. ASSERT stops at the first bad frame instead of reporting up to 100.
            ASSERT_EQ(wav.at(f, 1), 0.5f * wav.at(f, 0));
        }

        // The host's side, as the stand-in saw it.
        const std::string seen = readFile(log);
        // The tempo is the one in force at each block's start, so the change
        // at frame 48000 shows from the first block that starts there or later.
        const int64_t changeBlockStart = (kFirstOff + block - 1) / block * block;
        // The division rounds frame 48000 up to a block start: 48000 for blocks of 1 and 64, 1298
        // * 37 = 48026 for 37, and 12 * 4096 = 49152 for 4096.
        for (const std::string& line : std::vector<std::string>{
                 "version 2400", "rate 48000", "block " + std::to_string(block), "wantMidi 1",
                 "tempo 120 at 0", "tempo 240 at " + std::to_string(changeBlockStart), "close"}) {
            // The added newline makes the end of the line count, so a value that merely begins
            // with the expected digits does not pass.
            EXPECT_TRUE(contains(seen, line + "\n")) << line << " missing in\n" << seen;
        }
        for (const char* fault : {"mismatch", "outside", "not-valid", "no-time"}) {
            EXPECT_FALSE(contains(seen, fault)) << seen;
        }

        // The host block size changes nothing in the sound.
        if (firstSamples.empty()) {
            // The first block size, 1, sets the reference. The later ones must match it in length
            // and in every sample.
            firstSamples = wav.samples;
        } else {
            EXPECT_TRUE(wav.samples == firstSamples);
        }
    }
}

TEST(RenderTool, ProgramsAndParameterSettingsReachThePluginInOrder) {
    TempFolder folder{"render_tool"};
    const std::string log = folder / "log";
    struct ProgramCase {
        const char* text;
        int number;
        const char* shown;
    };
    // Each bank holds 128 programs and numbers start at 1 in the text but at 0 in the plug-in: C-5
    // is 2 * 128 + 4 = 260. The lower-case "c-5" must be accepted and shown in upper case.
    for (const ProgramCase& c : {ProgramCase{"A-1", 0, "A-1"}, ProgramCase{"A-128", 127, "A-128"},
                                 ProgramCase{"B-1", 128, "B-1"}, ProgramCase{"c-5", 260, "C-5"},
                                 ProgramCase{"D-128", 511, "D-128"}}) {
        SCOPED_TRACE(c.text);
        // The settings cover three spellings: a name, a name in other letter case with a space in
        // it, and an index in the joined form, where the first equals sign ends the option and the
        // second ends the index. With no MIDI file named, the demo phrase is rendered.
        const ToolRun run =
            runTool(withStub({"--program", c.text, "--rate", "8000", "--set", "Gain=0.25", "--set",
                              "amp cn=1", "--set=3=0.75", "--out", "p.wav"}),
                    folder.str(), log);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string seen = readFile(log);
        // One unbroken piece of the log, so it checks order as well as content: the program first,
        // then the settings as given on the command line, and all of it before "mains 1". A
        // program change after the settings would fail here.
        const std::string expected = "program " + std::to_string(c.number) +
                                     "\nparam 0 0.25\nparam 1 1\nparam 3 0.75\nmains 1\n";
        EXPECT_TRUE(contains(seen, expected)) << seen;
        EXPECT_TRUE(contains(run.out, std::string("program ") + c.shown + " \"Stub " +
                                          std::to_string(c.number) + "\""))
            << run.out;
        EXPECT_TRUE(contains(run.out, "Amp CN (1) = 1")) << run.out;
        // The demo's first frame holds five keys at their peaks (velocities
        // 90, 70, 70, 70 and 100), scaled by the gain that was set.
        const Wav wav = readWav(folder / "p.wav");
        // Guards the sample access in the next check, which comes to 0.25 * 400 / 127, about
        // 0.787.
        ASSERT_GT(wav.frames, 0);
        EXPECT_NEAR(wav.at(0, 0), 0.25f * 400.0f / 127.0f, 1e-5f);
    }
}

TEST(RenderTool, DemoPhraseRendersNonSilentToTheDefaultFile) {
    TempFolder folder{"render_tool"};
    const ToolRun run = runTool(withStub({"--rate", "24000"}), folder.str());
    ASSERT_EQ(run.status, 0) << run.err;
    // Comparing the whole folder also shows that no temporary file was left behind.
    EXPECT_EQ(folderEntries(folder.str()), std::set<std::string>{"quorvel2-demo.wav"});
    // 19.5 beats of 0.5 s are 39/4 = 9.75 s, or 234000 frames. With 48000 for the tail that makes
    // 282000 frames, the 11.75 s expected in the summary.
    const Wav wav = readWav(folder / "quorvel2-demo.wav");
    // 19.5 beats at 120 BPM, then the 2 s default tail.
    EXPECT_EQ(wav.frames, 24000 * 39 / 4 + 2 * 24000);
    EXPECT_GT(wav.rms(0, wav.frames), 0.05f);
    // The summary: length, peak, speed and the file written.
    for (const char* part : {"11.75 s", "peak", "dBFS", "real time", "Wrote quorvel2-demo.wav"}) {
        EXPECT_TRUE(contains(run.out, part)) << part << " missing in\n" << run.out;
    }
}

TEST(RenderTool, BadInputNamesTheProblemExitsNonZeroAndLeavesNoFile) {
    TempFolder folder{"render_tool"};
    const std::string good = twoNoteFile();
    writeFile(folder / "good.mid", good);
    // A header chunk of the right length, then garbage (the NUL bytes are part of it).
    const char garbage[] = "MThd\x00\x00\x00\x06 this is not a MIDI file at all";
    // The explicit length keeps the NUL bytes, at which a plain C string conversion would stop.
    // The 1 taken off is the terminator that the compiler adds to the literal.
    writeFile(folder / "garbage.mid", std::string(garbage, sizeof garbage - 1));
    writeFile(folder / "empty.mid", "");
    // The whole file has 60 bytes: 14 for the header chunk, 8 for the track's own header and 38 of
    // events. Any change to twoNoteFile moves the place where half of it ends.
    writeFile(folder / "cut.mid", good.substr(0, good.size() / 2));
    writeFile(folder / "short.mid", good.substr(0, 30));      // 8 of the track's bytes
    writeFile(folder / "untracked.mid", good.substr(0, 14));  // header, no track
    writeFile(folder / "quiet.mid", MidiFileBuilder().tempo(0, 500000).tempo(960, 400000).bytes());
    writeFile(folder / "text.so", "not a library\n");
    // Mode 0555 can be listed but not written to. The folder serves both as a folder given where a
    // file belongs and as a place where no output can be created.
    mkdir((folder / "locked").c_str(), 0555);
    // Must come after all the inputs are in place, because every case compares the folder with
    // this list.
    const std::set<std::string> before = folderEntries(folder.str());

    struct BadCase {
        const char* what;
        std::vector<std::string> args;
        std::vector<std::string> message;  // every part must appear on stderr
    };
    const std::vector<BadCase> cases = {
        {"missing MIDI file", {"nothere.mid"}, {"nothere.mid", "No such file"}},
        {"MIDI file is a folder", {"locked"}, {"'locked'", "folder"}},
        {"garbage MIDI file", {"garbage.mid"}, {"garbage.mid", "not a valid Standard MIDI File"}},
        {"empty MIDI file", {"empty.mid"}, {"empty.mid", "not a valid"}},
        {"truncated MIDI file", {"cut.mid"}, {"cut.mid", "not a valid"}},
        {"track cut short", {"short.mid"}, {"short.mid", "truncated"}},
        {"track missing", {"untracked.mid"}, {"untracked.mid", "truncated"}},
        {"MIDI file without notes", {"quiet.mid"}, {"quiet.mid", "no notes"}},
        {"two MIDI files", {"good.mid", "good.mid"}, {"only one MIDI file"}},
        {"unknown bank", {"--program", "E-1"}, {"unknown program 'E-1'", "A-1"}},
        {"program number too high", {"--program", "A-129"}, {"unknown program 'A-129'"}},
        {"program number 0", {"--program", "B-0"}, {"unknown program 'B-0'"}},
        {"program without number", {"--program", "C"}, {"unknown program 'C'"}},
        {"unknown parameter", {"--set", "Nope=0.5"}, {"unknown parameter 'Nope'"}},
        {"ambiguous parameter", {"--set", "-=0.5"}, {"'-'", "ambiguous", "2, 3"}},
        {"parameter index too high", {"--set", "4=0.5"}, {"unknown parameter index 4", "0..3"}},
        {"value above 1", {"--set", "Gain=1.5"}, {"'1.5'", "outside 0..1"}},
        {"value below 0", {"--set", "Gain=-0.1"}, {"'-0.1'", "outside 0..1"}},
        {"value not a number", {"--set", "Gain=loud"}, {"'loud'", "not a number"}},
        {"value NaN", {"--set", "Gain=nan"}, {"'nan'", "not a number"}},
        {"setting without value", {"--set", "Gain"}, {"'Gain'", "NAME=VALUE"}},
        {"rate 0", {"--rate", "0"}, {"--rate '0'", "greater than 0"}},
        {"rate negative", {"--rate", "-44100"}, {"--rate '-44100'", "greater than 0"}},
        {"rate not a number", {"--rate", "fast"}, {"--rate 'fast'", "whole number"}},
        {"block 0", {"--block", "0"}, {"--block '0'", "greater than 0"}},
        {"block negative", {"--block", "-64"}, {"--block '-64'", "greater than 0"}},
        {"tail negative", {"--tail", "-1"}, {"--tail '-1'", "negative"}},
        {"tail not a number", {"--tail", "long"}, {"--tail 'long'", "not a number"}},
        {"output folder missing",
         {"--out", "missing/out.wav"},
         {"'missing/out.wav'", "No such file"}},
        {"output is a folder", {"--out", "locked"}, {"'locked'", "folder"}},
        {"output overwrites input", {"good.mid", "--out", "good.mid"}, {"overwrite the MIDI file"}},
        {"unknown option", {"--loud"}, {"unknown option '--loud'"}},
        {"option without value", {"--rate"}, {"--rate needs a value"}},
        {"library without entry",
         {"--plugin", RENDER_STUB_WITHOUT_ENTRY_PATH},
         {"render_stub_without_entry.so", "neither VSTPluginMain nor main"}},
        {"library missing", {"--plugin", "nothere.so"}, {"'nothere.so'", "No such file"}},
        {"not a library", {"--plugin", "text.so"}, {"'text.so'", "cannot load plug-in library"}},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = c.args;
        // Cases about the library bring their own --plugin, which must be the only one on the
        // command line.
        if (std::find(args.begin(), args.end(), "--plugin") == args.end()) {
            args = withStub(args);
        }
        const ToolRun run = runTool(args, folder.str());
        EXPECT_NE(run.status, 0);
        // waitStatus reports death by a signal as 128 or more, so a crash can't pass for a
        // refusal.
        EXPECT_LT(run.status, 128) << "the tool crashed";
        for (const std::string& part : c.message) {
            EXPECT_TRUE(contains(run.err, part)) << "'" << part << "' missing in: " << run.err;
        }
        EXPECT_TRUE(contains(run.err, "quorvel2-render: ")) << run.err;
        EXPECT_FALSE(contains(run.out, "Wrote")) << run.out;
        // Compares names only, which is enough to show a stray output or temporary file.
        EXPECT_EQ(folderEntries(folder.str()), before);
        EXPECT_TRUE(folderEntries(folder / "locked").empty());
    }

    // A folder the tool may not write to (permissions do not bind root).
    if (geteuid() != 0) {
        const ToolRun run = runTool(withStub({"--out", "locked/out.wav"}), folder.str());
        EXPECT_NE(run.status, 0);
        EXPECT_TRUE(contains(run.err, "'locked/out.wav'") && contains(run.err, "Permission denied"))
            << run.err;
        EXPECT_TRUE(folderEntries(folder / "locked").empty());
    }
}

TEST(RenderTool, FailedOrInterruptedRenderKeepsAnExistingTargetAndLeavesNoTemporaryFile) {
    TempFolder folder{"render_tool"};
    writeFile(folder / "out.wav", "previous");

    // The old content is not a WAV file at all, so even a header written to the target would show.
    const ToolRun bad = runTool(withStub({"--set", "Nope=1", "--out", "out.wav"}), folder.str());
    EXPECT_NE(bad.status, 0);
    EXPECT_EQ(readFile(folder / "out.wav"), "previous");

    // A long render, interrupted once its temporary file exists.
    static TempFolder captureFolder{"render_tool"};
    // runTool would wait for the end, so the tool is started directly. The demo plus a 7000 s tail
    // is about 56 million frames, rendered one per block, which keeps it busy until the signal
    // comes. Its output goes to another folder because the loop below counts the entries in this
    // one.
    const pid_t pid = startTool(
        withStub({"--rate", "8000", "--block", "1", "--tail", "7000", "--out", "out.wav"}),
        folder.str(), captureFolder / "o", captureFolder / "e", "");
    bool temporarySeen = false;
    // Polls for at most about 5 s. out.wav is already there, so a second entry is the temporary
    // file.
    for (int i = 0; i < 500 && !temporarySeen; ++i) {
        temporarySeen = folderEntries(folder.str()).size() > 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(temporarySeen);
    kill(pid, SIGINT);
    // 130, whether the tool dies from the signal or exits with that code itself. Waiting also
    // makes sure that its clean-up is over before the folder is looked at.
    EXPECT_EQ(waitStatus(pid), 128 + SIGINT);
    EXPECT_EQ(folderEntries(folder.str()), std::set<std::string>{"out.wav"});
    EXPECT_EQ(readFile(folder / "out.wav"), "previous");

    // A render that succeeds replaces the target.
    const ToolRun good = runTool(withStub({"--rate", "8000", "--out", "out.wav"}), folder.str());
    ASSERT_EQ(good.status, 0) << good.err;
    EXPECT_EQ(folderEntries(folder.str()), std::set<std::string>{"out.wav"});
    // readWav records a failure if the old text is still there, since that can't be opened as
    // sound.
    EXPECT_GT(readWav(folder / "out.wav").frames, 0);
}

// ---------------------------------------------------------------------------
// With the real plug-in library.

#ifdef QUORVEL2_PLUGIN_PATH

TEST(RenderToolWithQuorvel2, DemoPhraseRendersNonSilentWithTheDefaultLibrary) {
    TempFolder folder{"render_tool"};
    // Without --plugin the tool must find its library by itself.
    const ToolRun run = runTool({"--out", "demo.wav"}, folder.str());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "Quorvel2 by Brindlewax")) << run.out;
    const Wav wav = readWav(folder / "demo.wav");
    // The rms of channel 1 below would read the wrong samples in a mono file.
    ASSERT_EQ(wav.channels, 2);
    EXPECT_GT(wav.rms(0, wav.frames), 1e-3f);
    EXPECT_GT(wav.rms(0, wav.frames, 1), 1e-3f);
}

// Two notes on frames that are whole engine blocks (64 frames) at 48 kHz, so
// that every host block size gives the same sound: key 60 from 0.5 s to 1 s,
// key 67 from 1.5 s to 2 s.
constexpr int64_t kAlignedOn1 = 24000, kAlignedOff1 = 48000, kAlignedOn2 = 72000,
                  kAlignedOff2 = 96000;
constexpr float kSilence = 1e-4f;  // -80 dBFS

// The tempo stays at 120 BPM, so each 480 ticks are 24000 frames. The notes begin and end on
// frames 24000, 48000, 72000 and 96000, which are 375, 750, 1125 and 1500 blocks of 64.
std::string alignedNoteFile() {
    return MidiFileBuilder()
        .tempo(0, 500000)
        .noteOn(480, 60, kVelocity)
        .noteOff(960, 60)
        .noteOn(1440, 67, kVelocity)
        .noteOff(1920, 67)
        .bytes();
}

TEST(RenderToolWithQuorvel2, NotesSoundWhereTheFileHasThemAndSilenceFollowsTheirRelease) {
    TempFolder folder{"render_tool"};
    writeFile(folder / "notes.mid", alignedNoteFile());
    // 72000 frames, which must agree with the "--tail 1.5" passed below.
    const int64_t tailFrames = 3 * kRate / 2;
    const int64_t releaseFrames = kRate / 4;  // the neutral program's release is far shorter

    std::vector<float> firstSamples;
    for (int block : {1, 37, 4096}) {
        SCOPED_TRACE("block " + std::to_string(block));
        const std::string out = "notes" + std::to_string(block) + ".wav";
        const ToolRun run =
            runTool({"notes.mid", "--program", "B-1", "--rate", std::to_string(kRate), "--block",
                     std::to_string(block), "--tail", "1.5", "--out", out},
                    folder.str());
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(contains(run.out, "program B-1 \"InitProg\"")) << run.out;
        const Wav wav = readWav(folder / out);
        ASSERT_EQ(wav.channels, 2);
        ASSERT_EQ(wav.frames, kAlignedOff2 + tailFrames);

        EXPECT_LT(wav.peak(0, kAlignedOn1), kSilence);
        const int64_t onset1 = wav.firstAbove(0, 1e-3f);
        EXPECT_GE(onset1, kAlignedOn1);
        // Allows the sound two engine blocks of 64 frames, under 3 ms, to rise above the
        // threshold. The check before it makes sure that it never starts early.
        EXPECT_LT(onset1, kAlignedOn1 + 128);
        EXPECT_GT(wav.rms(kAlignedOn1, kAlignedOff1), 0.01f);
        EXPECT_GT(wav.rms(kAlignedOn1, kAlignedOff1, 1), 0.01f);
        EXPECT_LT(wav.peak(kAlignedOff1 + releaseFrames, kAlignedOn2), kSilence);
        // The search begins after the release time. From the note-off itself it could find the
        // fading end of the first note instead of the second onset.
        const int64_t onset2 = wav.firstAbove(kAlignedOff1 + releaseFrames, 1e-3f);
        EXPECT_GE(onset2, kAlignedOn2);
        EXPECT_LT(onset2, kAlignedOn2 + 128);
        EXPECT_GT(wav.rms(kAlignedOn2, kAlignedOff2), 0.01f);
        EXPECT_LT(wav.peak(kAlignedOff2 + releaseFrames, wav.frames), kSilence);
        EXPECT_LT(wav.peak(kAlignedOff2 + releaseFrames, wav.frames, 1), kSilence);

        if (firstSamples.empty()) {
            firstSamples = wav.samples;
        } else {
            // Exact equality holds only because the notes lie on whole engine blocks; moving them
            // off multiples of 64 would take that ground away.
            EXPECT_TRUE(wav.samples == firstSamples);
        }
    }
}

TEST(RenderToolWithQuorvel2, ParameterShortNamesAreThePluginsOwn) {
    TempFolder folder{"render_tool"};
    // Names must be spelled as the plug-in reports them, "Voulme" included; the usual spelling is
    // refused further down.
    const ToolRun good = runTool({"--rate", "8000", "--set", "F.Freq=0.3", "--set", "Amp CN=0.5",
                                  "--set", "Voulme=0.25", "--out", "set.wav"},
                                 folder.str());
    ASSERT_EQ(good.status, 0) << good.err;
    for (const char* part : {"F.Freq (33) = 0.3", "Amp CN (42) = 0.5", "Voulme (82) = 0.25"}) {
        EXPECT_TRUE(contains(good.out, part)) << part << " missing in\n" << good.out;
    }

    const ToolRun bad = runTool({"--set", "Volume=0.5", "--out", "bad.wav"}, folder.str());
    EXPECT_NE(bad.status, 0);
    EXPECT_TRUE(contains(bad.err, "unknown parameter 'Volume'")) << bad.err;
    // Only the first run's file may exist, so the refused run created nothing.
    EXPECT_EQ(folderEntries(folder.str()), std::set<std::string>{"set.wav"});

    const ToolRun list = runTool({"--list-params"}, folder.str());
    ASSERT_EQ(list.status, 0) << list.err;
    // The newline ties the index to the start of a line, so 82 can't match inside a longer number,
    // and the space after the name marks its end. The index column is six characters wide, so a
    // change to the table layout shows up here.
    EXPECT_TRUE(contains(list.out, "\n82    Voulme ")) << list.out;
    EXPECT_TRUE(contains(list.out, "\n175   PMap16 ")) << list.out;
}

#endif

}  // namespace
