/*
 * Once claimTick accepts the tick, writes the record's trigger byte to the signal unscaled.
 */
#include "engine/modulation/TriggerSource.h"

#include "engine/modulation/NoteHandler.h"

TriggerSource::TriggerSource(SynthContext* context) : VoiceSource(context) {}

void TriggerSource::update(std::uint32_t tick) {
    if (!claimTick(tick)) return;
    signal.set(byteValue(record().trigger));
}
