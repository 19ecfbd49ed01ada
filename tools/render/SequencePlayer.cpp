/*
 * Walks the sequence once, front to back: each call hands the host the events due before the
 * block's end, then moves the position on by the block's length.
 */
#include "tools/render/SequencePlayer.h"

#include <algorithm>

SequencePlayer::SequencePlayer(PluginHost& pluginHost, const MidiSequence& played)
    : host(pluginHost), sequence(played) {}

void SequencePlayer::playBlock(int frames) {
    const auto& events = sequence.getEvents();
    blockEvents.clear();
    while (nextEvent < events.size() && events[nextEvent].frame < framePosition + frames) {
        const TimedMidiEvent& timed = events[nextEvent++];
        VstMidiEvent event{};
        event.type = kVstMidiType;
        event.byteSize = sizeof(VstMidiEvent);
        // An event at frame 1000 in a block starting at 960 gets offset 40; one already behind the
        // position is clamped to 0.
        event.deltaFrames = static_cast<int32_t>(std::max<int64_t>(0, timed.frame - framePosition));
        for (int i = 0; i < timed.size; ++i) {
            event.midiData[i] = timed.bytes[i];
        }
        blockEvents.push_back(event);
    }
    host.processBlock(blockEvents.data(), static_cast<int>(blockEvents.size()), framePosition,
                      sequence.tempoAt(framePosition), frames);
    framePosition += frames;
}
