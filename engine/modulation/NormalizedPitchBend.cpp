#include "engine/modulation/NormalizedPitchBend.h"

#include "engine/modulation/NoteHandler.h"

NormalizedPitchBend::NormalizedPitchBend(SynthContext* context) : MidiSource(context) {}

void NormalizedPitchBend::update(std::uint32_t tick) {
    if (!claimTick(tick)) return;
    signal.set(static_cast<float>(noteHandler()->pitchBend()) * bendScale);
}
