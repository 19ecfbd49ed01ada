#pragma once

#include <cstdint>

// The MIDI state of one voice, written by the note handler before each block
// and read by the voice's source modules during the block. The handler stores
// only valid MIDI data (0..127) in every byte, so a reader may take any byte
// as a signed 8-bit value without seeing a negative number.
struct NoteRecord {
    uint8_t trigger = 0;          // 1 in the block of a note-on (unison: a re-trigger)
    uint8_t gate = 0;             // 1 while the key or the sustain pedal holds the note
    uint8_t velocity = 0;         // note-on velocity
    uint8_t releaseVelocity = 0;  // note-off velocity
    uint8_t pitchKey = 64;  // key the pitch follows; the glide start in a gliding note-on's block
    uint8_t polyPressure = 0;  // polyphonic key pressure
    uint8_t note = 64;         // note number played (polyphonic mode)
    uint8_t spare = 0;
};

static_assert(sizeof(NoteRecord) == 8);
