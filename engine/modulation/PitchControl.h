#pragma once

#include "engine/framework/InputHolder.h"
#include "engine/framework/InputModule.h"

// The phase step (cycles per sample, at most 0.499) of one oscillator of one
// voice. Inputs: 0 Mod A source, 1 Mod B source, 2 Mod A amount, 3 Mod B
// amount, 4 the matrix route sum for the oscillator's pitch, 5 the key (a
// gliding note number), 6 the pitch modulation in semitones. A modulation of
// 1.0 moves the pitch by 24 semitones.
class PitchControl : public SevenInputModule {
public:
    static constexpr float maxStep = 0.499f;
    static constexpr float highestNote = 159.99f;
    static constexpr float semitonesPerModulation = 24.0f;

    explicit PitchControl(SynthContext* context);

    void process() override;

    void setPitchOffset(float semitones) { pitchOffset = semitones; }
    void setKeyFollow(float factor) { keyFollow = factor; }
    float getPitchOffset() const { return pitchOffset; }
    float getKeyFollow() const { return keyFollow; }

private:
    float pitchOffset = 64.0f;
    float keyFollow = 1.0f;
};

Module* createPitchControl(SynthContext* context);

// Keeps the pitch offset (pitch + detune) and key follow and writes them into
// every module it owns, again after every allocation.
class PitchControlHolder : public SevenInputHolder {
public:
    explicit PitchControlHolder(SynthContext* context);

    void allocate() override;

    void setPitchOffset(float semitones);
    void setKeyFollow(float factor);
    float getPitchOffset() const { return pitchOffset; }
    float getKeyFollow() const { return keyFollow; }

private:
    float pitchOffset = 64.0f;
    float keyFollow = 1.0f;
};
