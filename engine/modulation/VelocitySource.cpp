/*
 * Once claimTick accepts the tick, writes the record's velocity byte times byteScale to the
 * signal.
 */
#include "engine/modulation/VelocitySource.h"

#include "engine/modulation/NoteHandler.h"

VelocitySource::VelocitySource(SynthContext* context) : VoiceSource(context) {}

void VelocitySource::update(std::uint32_t tick) {
    if (!claimTick(tick)) return;
    signal.set(byteValue(record().velocity) * byteScale);
}
