/*
 * Publishes the voice record's pitch key times 1/127, so key 127 gives 1.0.
 */
#include "engine/modulation/KeySource.h"

#include "engine/modulation/NoteHandler.h"

KeySource::KeySource(SynthContext* context) : VoiceSource(context) {}

void KeySource::update(std::uint32_t tick) {
    if (!claimTick(tick)) return;
    signal.set(byteValue(record().pitchKey) * byteScale);
}
