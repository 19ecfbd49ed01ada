#pragma once

#include "engine/modulation/MidiSourceHolders.h"
#include "engine/modulation/VoiceSource.h"

// The voice's trigger: 1 in the block of its note-on (unison: a re-trigger), else 0.
class TriggerSource : public VoiceSource {
public:
    explicit TriggerSource(SynthContext* context);

    void update(std::uint32_t tick) override;
};

// One trigger source per voice.
class TriggerSourceHolder : public VoiceSourceHolderOf<TriggerSource> {
public:
    using VoiceSourceHolderOf<TriggerSource>::VoiceSourceHolderOf;
};
