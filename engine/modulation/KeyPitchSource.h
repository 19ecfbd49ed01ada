#pragma once

#include "engine/modulation/MidiSourceHolders.h"
#include "engine/modulation/VoiceSource.h"

// The voice's pitch key as a note number (key 60 gives 60.0). In the block of a gliding note-on it is the glide's start key.
class KeyPitchSource : public VoiceSource {
public:
    explicit KeyPitchSource(SynthContext* context);

    void update(std::uint32_t tick) override;
};

// One key-pitch source per voice.
class KeyPitchSourceHolder : public VoiceSourceHolderOf<KeyPitchSource> {
public:
    using VoiceSourceHolderOf<KeyPitchSource>::VoiceSourceHolderOf;
};
