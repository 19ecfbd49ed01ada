#pragma once

#include <cstdint>

// One queued MIDI message. The frame offset counts from the start of the host
// buffer of the coming (or current) process call.
struct MidiEventRecord {
    uint32_t frameOffset = 0;
    uint8_t status = 0;
    uint8_t data1 = 0;
    uint8_t data2 = 0;
    uint8_t spare = 0;
};

static_assert(sizeof(MidiEventRecord) == 8);
