#pragma once

#include "engine/framework/InputHolder.h"
#include "engine/framework/InputModule.h"

// One LFO: the mean of the shapes selected by its waveform mask, at a phase
// that advances by rate / controlRate per block. Inputs: rate (Hz), phase
// offset (cycles), trigger (at or above 0.5 restarts the cycle).
//
// Sample and hold and random read a ring of 16 random values that runs eight
// cycles ahead of the one being read: each wrap or trigger steps the read
// position and draws one new value eight places after it.
class LfoGenerator : public ThreeInputModule {
public:
    // Waveform mask bits.
    static constexpr int sineBit = 1;
    static constexpr int triangleBit = 2;
    static constexpr int sawtoothBit = 4;
    static constexpr int squareBit = 8;
    static constexpr int sampleHoldBit = 16;
    static constexpr int randomBit = 32;
    static constexpr int ringLength = 16;

    // Draws the start phase, then the 16 ring values.
    explicit LfoGenerator(SynthContext* context);

    void process() override;

    void setWaveform(int mask) { waveform = mask; }
    int getWaveform() const { return waveform; }
    // A new random start phase in [0, 1).
    void drawPhase();

    float getPhase() const { return phase; }
    int getReadIndex() const { return readIndex; }
    int getWriteIndex() const { return writeIndex; }
    float ringValue(int k) const { return ring[k & (ringLength - 1)]; }

    // The mixed value at cycle position x = phase offset + phase, with the
    // ring read from readIndex. Exposed for the shape tests.
    float shapeAt(float x) const;

private:
    void advanceRing();

    float phase;
    float ring[ringLength];
    int readIndex = 0;
    int writeIndex = 8;
    int waveform = sineBit;
};

// The generators of one LFO section. Keeps the waveform mask and writes it
// into every generator; every allocation (a change of counts, such as the
// voice count) writes it again and gives every generator a new start phase.
class LfoGeneratorHolder : public ThreeInputHolder {
public:
    explicit LfoGeneratorHolder(SynthContext* context);

    void allocate() override;

    void setWaveform(int mask);
    int getWaveform() const { return waveform; }
    // A new random start phase for every generator owned, in index order.
    void drawPhases();

    LfoGenerator* generator(int voice) const {
        return static_cast<LfoGenerator*>(moduleAt(voice, 0));
    }

private:
    void pushWaveform();

    int waveform = LfoGenerator::sineBit;
};
