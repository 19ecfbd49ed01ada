#include "tools/render/MidiSequence.h"

#include <algorithm>

void MidiSequence::addEvent(const TimedMidiEvent& event) { events.push_back(event); }

void MidiSequence::addTempoChange(int64_t frame, double beatsPerMinute) {
    // A later change at the same frame replaces the earlier one.
    while (!tempoMap.empty() && tempoMap.back().frame >= frame) {
        tempoMap.pop_back();
    }
    if (tempoMap.empty() && frame > 0) {
        tempoMap.push_back(TempoChange{});
    }
    tempoMap.push_back(TempoChange{frame, beatsPerMinute});
}

int64_t MidiSequence::lastEventFrame() const { return events.empty() ? 0 : events.back().frame; }

double MidiSequence::tempoAt(int64_t frame) const {
    // Last entry at or before the frame; the first entry is always at 0.
    auto after = std::upper_bound(tempoMap.begin(), tempoMap.end(), frame,
                                  [](int64_t f, const TempoChange& c) { return f < c.frame; });
    return after == tempoMap.begin() ? kDefaultTempo : std::prev(after)->beatsPerMinute;
}

int channelMessageDataBytes(uint8_t status) {
    if (status < 0x80 || status >= 0xF0) {
        return -1;
    }
    const uint8_t kind = status & 0xF0;
    return (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
}
