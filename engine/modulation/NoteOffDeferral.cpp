/*
 * Tracks held-back note-offs in two forms: a flag per note tells whether one exists, and three
 * parallel arrays hold their data in arrival order, live up to count. defer, take and
 * clearDeferred must change both forms together.
 */
#include "engine/modulation/NoteOffDeferral.h"

#include <cstring>

void NoteOffDeferral::startBlock() { std::memset(pressed, 0, sizeof(pressed)); }

void NoteOffDeferral::clear() {
    startBlock();
    clearDeferred();
}

void NoteOffDeferral::defer(uint8_t note, uint8_t releaseVelocity, bool pedalHolds) {
    note &= 0x7F;
    if (deferred[note]) return;
    deferred[note] = true;
    notes[count] = note;
    velocities[count] = releaseVelocity;
    pedalHeld[count] = pedalHolds;
    ++count;  // at most one entry per note, so count stays within noteCount
}

bool NoteOffDeferral::take(uint8_t note, uint8_t& releaseVelocity, bool& pedalHolds) {
    note &= 0x7F;
    if (!deferred[note]) return false;
    deferred[note] = false;
    for (int i = 0; i < count; ++i) {
        if (notes[i] != note) continue;
        releaseVelocity = velocities[i];
        pedalHolds = pedalHeld[i];
        // Closes the gap by shifting instead of moving the last entry into it, which keeps the
        // arrival order: taking 62 from 60, 62, 64 leaves 60, 64.
        for (int j = i + 1; j < count; ++j) {
            notes[j - 1] = notes[j];
            velocities[j - 1] = velocities[j];
            pedalHeld[j - 1] = pedalHeld[j];
        }
        --count;
        break;
    }
    return true;
}

void NoteOffDeferral::pedalLifted() {
    for (int i = 0; i < count; ++i) pedalHeld[i] = false;
}

void NoteOffDeferral::clearDeferred() {
    std::memset(deferred, 0, sizeof(deferred));
    count = 0;
}
