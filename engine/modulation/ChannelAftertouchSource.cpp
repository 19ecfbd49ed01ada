/*
 * Turns the note handler's channel pressure byte into a scaled control value, recomputed only when
 * claimTick accepts the tick.
 */
#include "engine/modulation/ChannelAftertouchSource.h"

#include "engine/modulation/NoteHandler.h"

ChannelAftertouchSource::ChannelAftertouchSource(SynthContext* context) : MidiSource(context) {}

void ChannelAftertouchSource::update(std::uint32_t tick) {
    if (!claimTick(tick)) return;
    signal.set(byteValue(noteHandler()->channelPressure()) * byteScale);
}
