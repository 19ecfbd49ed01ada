/*
 * Scales the polyphonic pressure byte of the voice's own note record into the signal, when
 * claimTick grants the tick.
 */
#include "engine/modulation/PolyAftertouchSource.h"

#include "engine/modulation/NoteHandler.h"

PolyAftertouchSource::PolyAftertouchSource(SynthContext* context) : VoiceSource(context) {}

void PolyAftertouchSource::update(std::uint32_t tick) {
    if (!claimTick(tick)) return;
    signal.set(byteValue(record().polyPressure) * byteScale);
}
