/*
 * Writes input 0 into a ring one block at a time and reads it back at a gliding fractional
 * position. update pulls both inputs before process runs, and process writes before it reads, so a
 * delay shorter than a block can reach samples of the same block. Changes of sample rate, block
 * size or maximum time go through setMaxTime, which resizes and clears the ring.
 */
#include "engine/effect/DelayLine.h"

#include "engine/framework/ZeroWords.h"

#include <cmath>

namespace {

// Quadratic B-spline through m[i], m[i+1], m[i+2] at fraction f of [i, i+1]
// (weights 0.5, 0.5, 0 at f = 0).
inline float splineRead(const float* m, double r) {
    const int i = static_cast<int>(r);
    const float f = static_cast<float>(r - static_cast<double>(i));
    const float g = 1.0f - f;
    // The weights sum to 1 for any f, for example 0.125, 0.75, 0.125 at f = 0.5.
    return 0.5f * (g * g * m[i] + (2.0f * (f - f * f) + 1.0f) * m[i + 1] + f * f * m[i + 2]);
}

}  // namespace

DelayLine::DelayLine(SynthContext* context) : DelayLineBase(context) { setMaxTime(maximumTime); }

void DelayLine::setMaxTime(float seconds) {
    maximumTime = seconds;
    double samples = static_cast<double>(sampleRate()) * static_cast<double>(seconds);
    // Room for at least the shortest delay; a NaN or absurd time gets that.
    if (!(samples >= minimumDelay)) samples = minimumDelay;
    maximumDelay = samples;
    const int n = blockSize();
    // With 64-sample blocks and a maximum of 100 samples this is 2 + 2 = 4 blocks: two for the
    // delay, one for the block being written, one for the repeat.
    const int blocks = (static_cast<int>(std::ceil(maximumDelay)) + n - 1) / n + 2;
    memory.resize(blocks * n);  // zeroed
    dirtyWords = 0;
    clear();
}

void DelayLine::clear() {
    zeroWords(memory.data(), dirtyWords);
    dirtyWords = 0;
    previousDelay = -1.0;
}

void DelayLine::sampleRateChanged() { setMaxTime(maximumTime); }

void DelayLine::blockSizeChanged() { setMaxTime(maximumTime); }

void DelayLine::resetState() { clear(); }

void DelayLine::update(std::uint32_t tick) {
    // Marked before any pull: the feedback cycle closes here.
    if (!claimTickAfterGap(tick)) return;
    input0()->pull(tick);
    input1()->pull(tick);
    process();
}

void DelayLine::process() {
    const int n = blockSize();
    const int size = memory.size();
    const int circle = size - n;  // M
    const double block = static_cast<double>(n);
    float* m = memory.data();

    double d = static_cast<double>(input1Value()) * static_cast<double>(sampleRate());
    if (d > maximumDelay) d = maximumDelay;
    // Three samples keep the two neighbours ahead of a read inside what has been written.
    if (!(d >= minimumDelay))  // also NaN
        d = minimumDelay;

    // A negative value, left by clear, marks a fresh start: the first block reads at step 1
    // instead of gliding from an old delay.
    if (previousDelay < 0.0) {
        previousDelay = d;
        writePos = n;
        readPos = static_cast<double>(n) - previousDelay;
        if (readPos < 0.0) readPos += circle;
    }

    const float* in = input0Output();
    for (int i = 0; i < n; ++i) m[writePos + i] = in[i];
    writePos += n;
    // Taken before writePos wraps, so it stays at size once the ring has filled.
    if (writePos > dirtyWords) dirtyWords = writePos;
    if (writePos == size) {
        for (int i = 0; i < n; ++i) m[i] = in[i];
        writePos = n;
    }

    double target = static_cast<double>(writePos) - d;
    if (target < 0.0) target += circle;
    // Going from 100 to 132 samples with 64-sample blocks gives 0.5, an octave down for that
    // block.
    double step = (previousDelay - d + block) / block;
    if (!(step > 0.0)) step = 0.0;

    float* out = samples();
    const double limit = static_cast<double>(circle);
    if (readPos <= target) {
        for (int k = 0; k < n; ++k) out[k] = splineRead(m, readPos + static_cast<double>(k) * step);
    } else {
        int k = 0;
        for (; k < n; ++k) {
            double r = readPos + static_cast<double>(k) * step;
            if (r >= limit) {
                out[k] = splineRead(m, r - limit);
                ++k;
                break;
            }
            out[k] = splineRead(m, r);
        }
        // After the one wrap of the block.
        for (; k < n; ++k) out[k] = splineRead(m, readPos + static_cast<double>(k) * step - limit);
    }

    previousDelay = d;
    readPos = target;
}
