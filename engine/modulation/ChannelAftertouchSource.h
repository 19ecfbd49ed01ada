#pragma once

#include "engine/modulation/MidiSource.h"
#include "engine/modulation/MidiSourceHolders.h"

// The channel pressure scaled to 0..1.
class ChannelAftertouchSource : public MidiSource {
public:
    explicit ChannelAftertouchSource(SynthContext* context);

    void update(std::uint32_t tick) override;
};

// One channel-aftertouch source for the whole instrument.
class ChannelAftertouchSourceHolder : public GlobalSourceHolderOf<ChannelAftertouchSource> {
public:
    using GlobalSourceHolderOf<ChannelAftertouchSource>::GlobalSourceHolderOf;
};
