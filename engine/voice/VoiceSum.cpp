/*
 * Both passes return at once when claimTick refuses the tick; otherwise the holder does the work,
 * and without one update leaves silence, not old samples.
 */
#include "engine/voice/VoiceSum.h"

#include "engine/voice/VoiceSumHolder.h"

VoiceSum::VoiceSum(SynthContext* context) : AudioModule(context) {}

void VoiceSum::reset(std::uint32_t tick) {
    if (!claimTick(tick)) return;
    clearOutput();
    if (holder) holder->resetVoices(tick);
}

void VoiceSum::update(std::uint32_t tick) {
    if (!claimTick(tick)) return;
    if (holder)
        holder->sumVoices(tick, *output());
    else
        clearOutput();
}

Module* createVoiceSum(SynthContext* context) { return new VoiceSum(context); }
