#pragma once

#include "engine/modulation/MidiSource.h"
#include "engine/modulation/MidiSourceHolders.h"

// The pitch bend in semitones plus an offset: bend x range / 8192 + offset.
// The pitch-modulation patch sets the range from the bend-range parameter and
// the offset from the master tune.
class PitchBendSource : public MidiSource {
public:
    explicit PitchBendSource(SynthContext* context);

    // Range in semitones at full bend; the scale follows it.
    void setRange(float semitones);
    void setOffset(float semitones) { offset = semitones; }
    float range() const { return bendRange; }
    float scale() const { return bendScaleFactor; }
    float offsetValue() const { return offset; }

    void update(std::uint32_t tick) override;

private:
    float offset = 0.0f;
    float bendRange = 2.0f;
    float bendScaleFactor = 2.0f * bendScale;
};

// One pitch-bend source for the whole instrument.
class PitchBendHolder : public GlobalSourceHolderOf<PitchBendSource> {
public:
    using GlobalSourceHolderOf<PitchBendSource>::GlobalSourceHolderOf;

    void setRange(float semitones) { source()->setRange(semitones); }
    void setOffset(float semitones) { source()->setOffset(semitones); }
};
