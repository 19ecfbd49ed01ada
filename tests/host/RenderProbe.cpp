// Renders the plug-in through its library entry in host blocks of a given
// size, in a process of its own (the shared random source starts fresh), and
// writes the two channels as raw floats, left then right.
//
//   render_probe <library> <host block> <frames> <output file> [frame:status:data1:data2 ...]
//
// Each MIDI message is handed over before the host block that holds its frame,
// with its offset inside that block.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/host/TestHost.h"

namespace {

struct TimedMessage {
    long frame;
    test_host::Instance::Midi midi;
};

bool parseMessage(const char* text, TimedMessage& message) {
    long frame = 0;
    unsigned status = 0, data1 = 0, data2 = 0;
    if (std::sscanf(text, "%ld:%u:%u:%u", &frame, &status, &data1, &data2) != 4 || frame < 0) {
        return false;
    }
    message.frame = frame;
    message.midi = {0, static_cast<uint8_t>(status), static_cast<uint8_t>(data1),
                    static_cast<uint8_t>(data2)};
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s library block frames output [messages]\n", argv[0]);
        return 2;
    }
    const long block = std::atol(argv[2]);
    const long frames = std::atol(argv[3]);
    if (block <= 0 || frames <= 0) {
        return 2;
    }
    std::vector<TimedMessage> messages;
    for (int i = 5; i < argc; ++i) {
        TimedMessage message;
        if (!parseMessage(argv[i], message)) {
            std::fprintf(stderr, "bad message %s\n", argv[i]);
            return 2;
        }
        messages.push_back(message);
    }

    test_host::PluginLibrary library(argv[1]);
    if (!library.loaded()) {
        std::fprintf(stderr, "%s\n", library.error().c_str());
        return 3;
    }
    void* record = library.create();
    if (!record) {
        return 4;
    }
    std::vector<float> left(static_cast<std::size_t>(frames)), right(left.size());
    {
        test_host::Instance plugin(record);
        plugin.dispatch(test_host::kSetSampleRate, 0, 0, nullptr, 44100.0f);
        plugin.dispatch(test_host::kSetBlockSize, 0, block);
        plugin.dispatch(test_host::kMainsChanged, 0, 1);
        for (long start = 0; start < frames; start += block) {
            const long count = start + block <= frames ? block : frames - start;
            std::vector<test_host::Instance::Midi> due;
            for (const TimedMessage& message : messages) {
                if (message.frame >= start && message.frame < start + count) {
                    test_host::Instance::Midi midi = message.midi;
                    midi.frame = static_cast<int32_t>(message.frame - start);
                    due.push_back(midi);
                }
            }
            if (!due.empty()) {
                plugin.sendMidi(due);
            }
            float* outputs[2] = {left.data() + start, right.data() + start};
            plugin.processReplacing(outputs, static_cast<int32_t>(count));
        }
        plugin.dispatch(test_host::kMainsChanged, 0, 0);
    }

    std::FILE* out = std::fopen(argv[4], "wb");
    if (!out) {
        return 5;
    }
    const bool written =
        std::fwrite(left.data(), sizeof(float), left.size(), out) == left.size() &&
        std::fwrite(right.data(), sizeof(float), right.size(), out) == right.size();
    return std::fclose(out) == 0 && written ? 0 : 5;
}
