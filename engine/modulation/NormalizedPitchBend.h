#pragma once

#include "engine/modulation/MidiSource.h"
#include "engine/modulation/MidiSourceHolders.h"

// The pitch bend scaled to -1..1 (bend / 8192).
class NormalizedPitchBend : public MidiSource {
public:
    explicit NormalizedPitchBend(SynthContext* context);

    void update(std::uint32_t tick) override;
};

// One normalised pitch-bend source for the whole instrument.
class NormalizedPitchBendHolder : public GlobalSourceHolderOf<NormalizedPitchBend> {
public:
    using GlobalSourceHolderOf<NormalizedPitchBend>::GlobalSourceHolderOf;
};
