#pragma once

#include "engine/modulation/MidiSourceHolders.h"
#include "engine/modulation/VoiceSource.h"

// The voice's polyphonic key pressure scaled to 0..1.
class PolyAftertouchSource : public VoiceSource {
public:
    explicit PolyAftertouchSource(SynthContext* context);

    void update(std::uint32_t tick) override;
};

// One poly-aftertouch source per voice.
class PolyAftertouchSourceHolder : public VoiceSourceHolderOf<PolyAftertouchSource> {
public:
    using VoiceSourceHolderOf<PolyAftertouchSource>::VoiceSourceHolderOf;
};
