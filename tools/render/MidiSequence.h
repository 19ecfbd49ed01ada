#pragma once

// What the tool plays: channel messages at sample frames, and the tempo map
// it reports to the plug-in. Built from a MIDI file (MidiFileReader) or from
// the built-in demo phrase (DemoPhrase).

#include <cstdint>
#include <string>
#include <vector>

struct TimedMidiEvent {
    int64_t frame = 0;      // from the start of the render
    uint8_t bytes[3] = {};  // status and up to two data bytes
    uint8_t size = 0;
};

struct TempoChange {
    int64_t frame = 0;
    double beatsPerMinute = 120.0;
};

class MidiSequence {
public:
    // The tempo a Standard MIDI File has until its first tempo event.
    static constexpr double kDefaultTempo = 120.0;

    // Events must be added in time order; a tempo change at frame 0 replaces
    // the default.
    void addEvent(const TimedMidiEvent& event);
    void addTempoChange(int64_t frame, double beatsPerMinute);
    void setDescription(std::string text) { description = std::move(text); }

    const std::vector<TimedMidiEvent>& getEvents() const { return events; }
    const std::string& getDescription() const { return description; }

    // Frame of the last event, 0 without events.
    int64_t lastEventFrame() const;

    // The tempo in force at a frame.
    double tempoAt(int64_t frame) const;

private:
    std::vector<TimedMidiEvent> events;
    std::vector<TempoChange> tempoMap{TempoChange{}};
    std::string description;
};

// Number of data bytes that follow a channel status byte (0x80..0xEF), or -1
// for any other byte.
int channelMessageDataBytes(uint8_t status);
