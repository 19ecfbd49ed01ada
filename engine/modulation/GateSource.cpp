/*
 * Copies the gate byte of the voice's record to the output when a tick is claimed.
 */
#include "engine/modulation/GateSource.h"

#include "engine/modulation/NoteHandler.h"

GateSource::GateSource(SynthContext* context) : VoiceSource(context) {}

void GateSource::update(std::uint32_t tick) {
    if (!claimTick(tick)) return;
    signal.set(byteValue(record().gate));
}
