#pragma once

// A block of float samples: the output of an audio-rate module, a delay line,
// a response curve. Storage grows to exactly the size asked for and is never
// given back before destruction; every resize leaves the used samples at 0.0.
class SampleBuffer {
public:
    explicit SampleBuffer(int count = 0);
    ~SampleBuffer();

    SampleBuffer(const SampleBuffer&) = delete;
    SampleBuffer& operator=(const SampleBuffer&) = delete;

    // Grows the storage when count exceeds the capacity (old samples are not
    // kept), then uses count samples, all 0.0.
    void resize(int count);
    // Every used sample = 0.0.
    void clear();

    float* data() { return first; }
    const float* data() const { return first; }
    float* begin() { return first; }
    float* end() { return first + used; }
    const float* begin() const { return first; }
    const float* end() const { return first + used; }
    int size() const { return used; }
    int capacity() const { return room; }

    float& operator[](int index) { return first[index]; }
    float operator[](int index) const { return first[index]; }

private:
    float* first = nullptr;
    int used = 0;
    int room = 0;
};
