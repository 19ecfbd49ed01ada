#pragma once

// Plays a MidiSequence through a PluginHost block by block: each block gets
// the sequence's events that fall inside it (with their offsets in the block)
// and the tempo in force at its start. Shared by the render tool and the
// factory program check.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/render/MidiSequence.h"
#include "tools/render/PluginHost.h"

class SequencePlayer {
public:
    SequencePlayer(PluginHost& host, const MidiSequence& sequence);

    // Renders the next `frames` frames; the audio is in host.output(channel).
    void playBlock(int frames);
    int64_t position() const { return framePosition; }

private:
    PluginHost& host;
    const MidiSequence& sequence;
    std::size_t nextEvent = 0;
    int64_t framePosition = 0;
    std::vector<VstMidiEvent> blockEvents;
};
