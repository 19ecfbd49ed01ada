#pragma once

#include "engine/modulation/MidiSourceHolders.h"
#include "engine/modulation/VoiceSource.h"

// The voice's note-on velocity scaled to 0..1.
class VelocitySource : public VoiceSource {
public:
    explicit VelocitySource(SynthContext* context);

    void update(std::uint32_t tick) override;
};

// One velocity source per voice.
class VelocitySourceHolder : public VoiceSourceHolderOf<VelocitySource> {
public:
    using VoiceSourceHolderOf<VelocitySource>::VoiceSourceHolderOf;
};
