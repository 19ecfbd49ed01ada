/*
 * Copies the pitch key of the voice's record to the output when a tick is claimed.
 */
#include "engine/modulation/KeyPitchSource.h"

#include "engine/modulation/NoteHandler.h"

KeyPitchSource::KeyPitchSource(SynthContext* context) : VoiceSource(context) {}

void KeyPitchSource::update(std::uint32_t tick) {
    if (!claimTick(tick)) return;
    signal.set(byteValue(record().pitchKey));
}
