#pragma once

#include "engine/framework/InputModule.h"
#include "engine/framework/SampleBuffer.h"

#include <cstdint>

// A delay of up to maxTime seconds with a moving, interpolated read position.
// Each block the read position glides from where the previous block ended to
// the new target, so a change of delay time bends the pitch instead of
// jumping; it never moves backwards, so a delay that grows by more than a
// block per block holds its read position for that block and then jumps to
// the target. Samples are read with a quadratic B-spline.
//
// The memory is one circular space of M = size - blockSize samples; its
// first block repeats the last one, so a read near the end needs no wrap of
// its neighbours. It is allocated only at construction and on a change of
// sample rate or block size, never while a block renders.
// Inputs: 0 its feedback mixer, 1 the delay time in seconds (control).
class DelayLine : public DelayLineBase {
public:
    static constexpr double minimumDelay = 3.0;  // samples

    explicit DelayLine(SynthContext* context);

    // A line that did not run in the previous block is cleared first.
    void update(std::uint32_t tick) override;
    void sampleRateChanged() override;
    void blockSizeChanged() override;
    void resetState() override;
    void process() override;

    // Sizes (and clears) the memory for delays up to seconds.
    void setMaxTime(float seconds);
    // Memory to zero; the next block sets the read and write positions afresh.
    void clear();

    float maxTime() const { return maximumTime; }
    double maxDelaySamples() const { return maximumDelay; }
    int memorySize() const { return memory.size(); }
    const float* memoryData() const { return memory.data(); }
    double previousDelaySamples() const { return previousDelay; }
    double readPosition() const { return readPos; }
    int writePosition() const { return writePos; }

private:
    SampleBuffer memory;
    // Words of memory, from its start, that may hold a non-zero sample: a
    // clear zeroes only these (a reset after a short phrase touches little
    // of a long line). Every write since the last clear lies below it.
    int dirtyWords = 0;
    float maximumTime = 2.0f;
    int writePos = 0;
    double maximumDelay = 0.0;
    double previousDelay = -1.0;
    double readPos = 0.0;
};
