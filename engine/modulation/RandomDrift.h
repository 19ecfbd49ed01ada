#pragma once

#include "engine/modulation/MidiSourceHolders.h"
#include "engine/modulation/VoiceSource.h"

// The random pitch drift of one voice: amount * (a + (b - a) * phase), a ramp
// from one random target in [-1, 1) to the next, one target every 10 seconds.
// It is a voice source so that it exists once per voice; it does not read the
// note record.
class RandomDrift : public VoiceSource {
public:
    static constexpr float defaultAmount = 0.01f;
    static constexpr float targetsPerSecond = 0.1f;

    explicit RandomDrift(SynthContext* context);

    void update(std::uint32_t tick) override;
    // New random targets and phase.
    void resetState() override;
    void sampleRateChanged() override;
    void blockSizeChanged() override;

    void setAmount(float value) { amount = value; }
    float getAmount() const { return amount; }
    float getPhase() const { return phase; }
    float getStep() const { return step; }

private:
    void recomputeStep();

    float amount = defaultAmount;
    float from = 0.0f;
    float to = 0.0f;
    float phase = 0.0f;
    float step = 0.0f;
};

// One drift per voice; keeps the amount and writes it into every module it
// owns, again after every allocation.
class RandomDriftHolder : public VoiceSourceHolderOf<RandomDrift> {
public:
    explicit RandomDriftHolder(SynthContext* context);

    void allocate() override;

    void setAmount(float value);
    float getAmount() const { return amount; }
    RandomDrift* drift(int voice) const { return source(voice); }

private:
    void pushAmount();

    float amount = RandomDrift::defaultAmount;
};
