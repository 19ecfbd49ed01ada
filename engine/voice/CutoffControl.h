#pragma once

#include "engine/framework/InputHolder.h"
#include "engine/framework/InputModule.h"

// The filter's cutoff per voice and block, as a phase step (cycles per
// sample, at most maxStep): the cutoff note plus key tracking around key 64,
// moved 64 semitones per unit of modulation, limited to notes 0..maxNote.
// Inputs: 0 Mod A source, 1 Mod B source, 2 Mod A amount, 3 Mod B amount,
// 4 the "Filter Frequency" route, 5 the voice's gliding key (note number),
// 6 the smoothed cutoff note.
class CutoffControl : public SevenInputModule {
public:
    static constexpr float neutralKey = 64.0f;
    static constexpr float semitonesPerUnit = 64.0f;
    static constexpr float maxNote = 159.99f;
    static constexpr float maxStep = 0.499f;

    explicit CutoffControl(SynthContext* context);

    void process() override;

    void setKeyFollow(float factor) { keyFollow = factor; }
    float getKeyFollow() const { return keyFollow; }

private:
    float keyFollow = 1.0f;
};

// Keeps the key-follow factor and writes it into every module it owns, again
// after every allocation.
class CutoffControlHolder : public SevenInputHolder {
public:
    explicit CutoffControlHolder(SynthContext* context);

    void allocate() override;

    void setKeyFollow(float factor);
    float getKeyFollow() const { return keyFollow; }

private:
    void pushKeyFollow();

    float keyFollow = 1.0f;
};

Module* createCutoffControl(SynthContext* context);
