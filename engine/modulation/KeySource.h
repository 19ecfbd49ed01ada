#pragma once

#include "engine/modulation/MidiSourceHolders.h"
#include "engine/modulation/VoiceSource.h"

// The voice's pitch key scaled to 0..1.
class KeySource : public VoiceSource {
public:
    explicit KeySource(SynthContext* context);

    void update(std::uint32_t tick) override;
};

// One key source per voice.
class KeySourceHolder : public VoiceSourceHolderOf<KeySource> {
public:
    using VoiceSourceHolderOf<KeySource>::VoiceSourceHolderOf;
};
