#pragma once

#include "engine/modulation/MidiSourceHolders.h"
#include "engine/modulation/VoiceSource.h"

// The voice's gate: 1 while its key or the sustain pedal holds the note, else 0.
class GateSource : public VoiceSource {
public:
    explicit GateSource(SynthContext* context);

    void update(std::uint32_t tick) override;
};

// One gate source per voice.
class GateSourceHolder : public VoiceSourceHolderOf<GateSource> {
public:
    using VoiceSourceHolderOf<GateSource>::VoiceSourceHolderOf;
};
