#pragma once

#include <cstdint>

// Holds back a note-off whose note-on fell in the same internal block, so
// that the note sounds for at least that block (its record shows gate 1 and
// trigger 1, and envelopes see the gate). The held-back note-offs are applied
// at the start of the next block, in the order they arrived.
class NoteOffDeferral {
public:
    static constexpr int noteCount = 128;

    NoteOffDeferral() { clear(); }

    // Forgets which notes were pressed; the held-back note-offs stay.
    void startBlock();
    // Forgets everything.
    void clear();

    void notePressed(uint8_t note) { pressed[note & 0x7F] = true; }
    bool pressedInBlock(uint8_t note) const { return pressed[note & 0x7F]; }

    // Holds back a note-off; a second one for the same note is ignored.
    // pedalHolds: the sustain pedal was down when the note-off arrived.
    void defer(uint8_t note, uint8_t releaseVelocity, bool pedalHolds);
    // Removes the held-back note-off of that note; false when there is none.
    bool take(uint8_t note, uint8_t& releaseVelocity, bool& pedalHolds);
    // The pedal went up: no held-back note-off is held by it any more, even
    // if it goes down again before they are applied.
    void pedalLifted();

    int deferredCount() const { return count; }
    uint8_t deferredNote(int i) const { return notes[i]; }
    uint8_t deferredVelocity(int i) const { return velocities[i]; }
    // Whether the pedal has held this note-off since it arrived.
    bool deferredPedalHolds(int i) const { return pedalHeld[i]; }
    // Drops the held-back note-offs (after they were applied).
    void clearDeferred();

private:
    bool pressed[noteCount];
    bool deferred[noteCount];
    uint8_t notes[noteCount];
    uint8_t velocities[noteCount];
    bool pedalHeld[noteCount];
    int count = 0;
};
