/*
 * Manages one heap block of floats that is replaced only when a request exceeds its capacity, and
 * zeroes the used samples on every resize.
 */
#include "engine/framework/SampleBuffer.h"

#include "engine/framework/ZeroWords.h"

#include <new>

static_assert(sizeof(float) == 4, "samples are 32-bit words");

SampleBuffer::SampleBuffer(int count) { resize(count); }

SampleBuffer::~SampleBuffer() { ::operator delete(first); }

void SampleBuffer::resize(int count) {
    if (count < 0) count = 0;
    if (count > room) {
        ::operator delete(first);
        first = static_cast<float*>(::operator new(sizeof(float) * static_cast<unsigned>(count)));
        room = count;
    }
    used = count;
    clear();
}

void SampleBuffer::clear() {
    // A buffer that has only ever had size 0 owns no storage, so first is still null.
    if (first) zeroWords(first, used);
}
