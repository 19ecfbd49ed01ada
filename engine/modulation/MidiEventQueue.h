#pragma once

#include "engine/framework/RecordVector.h"
#include "engine/modulation/MidiEventRecord.h"

#include <cstdint>

// The queue of host MIDI messages waiting for the internal block they fall in.
//
// Frame offsets count from the start of the host buffer of the current (or
// coming) process call; the frame position is the host frame at which the
// next internal block starts. Events are kept until a block has taken them:
// several host event lists before one process call add up, and what is left
// when a process call ends is rebased onto the next call's buffer.
//
// The storage is reserved once for `capacity` records and never grows, so the
// audio thread never allocates here. An event that arrives while the queue is
// full is dropped and counted (droppedCount); a host would have to send more
// than `capacity` messages before one process call for that to happen.
class MidiEventQueue {
public:
    static constexpr int capacity = 4096;

    MidiEventQueue();

    // Appends one message at the host's frame offset; a negative offset counts
    // as frame 0. False when the queue is full and the event was dropped.
    bool add(int32_t deltaFrames, uint8_t status, uint8_t data1, uint8_t data2);

    // The next event due before frame end (unsigned comparison), taken off the
    // queue; false when the next event is not due yet or none is left. Events
    // are taken strictly in queue order.
    bool takeDue(uint32_t end, MidiEventRecord& event);

    // A process call of `frames` frames starts: an event at or past the end of
    // that buffer counts as its last frame.
    void beginHostBuffer(int32_t frames);
    // The process call handed out `frames` frames: events still queued are
    // rebased onto the next call's buffer (each was due within this buffer, or
    // at its end, so each falls due at frame 0 of the next), and the frame
    // position moves back by the same amount. Zero or negative does nothing.
    void endHostBuffer(int32_t frames);

    uint32_t framePosition() const { return position; }
    void setFramePosition(uint32_t frame) { position = frame; }

    // Events not yet taken.
    int size() const { return records.size() - readIndex; }
    bool empty() const { return size() == 0; }
    // Events dropped because the queue was full, since construction.
    uint32_t droppedCount() const { return dropped; }
    // The queued event at index i (0 = next to be taken), for inspection.
    const MidiEventRecord& at(int i) const { return records[readIndex + i]; }

    // Drops every queued event; the frame position stays.
    void clear();

private:
    // Moves the events not yet taken to the front of the storage.
    void compact();

    RecordVector<MidiEventRecord> records;
    int readIndex = 0;
    uint32_t position = 0;
    uint32_t dropped = 0;
};
