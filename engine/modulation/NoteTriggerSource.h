#pragma once

#include "engine/modulation/MidiSource.h"
#include "engine/modulation/MidiSourceHolders.h"

// The trigger of the most recent note (the handler's current note record), for sources that follow the newest note of all voices.
class NoteTriggerSource : public MidiSource {
public:
    explicit NoteTriggerSource(SynthContext* context);

    void update(std::uint32_t tick) override;
};

// One note-trigger source for the whole instrument.
class NoteTriggerSourceHolder : public GlobalSourceHolderOf<NoteTriggerSource> {
public:
    using GlobalSourceHolderOf<NoteTriggerSource>::GlobalSourceHolderOf;
};
