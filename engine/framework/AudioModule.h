#pragma once

#include "engine/framework/Module.h"
#include "engine/framework/SampleBuffer.h"

// An audio-rate module: one block of samples per pass.
class AudioModule : public Module {
public:
    explicit AudioModule(SynthContext* context);

    // Resizes the output to frames samples of 0.0, then as Module.
    void setBlockSize(int frames) override;
    void clearOutput() override;

    SampleBuffer* output() { return &buffer; }
    const SampleBuffer* output() const { return &buffer; }
    float* samples() { return buffer.data(); }
    const float* samples() const { return buffer.data(); }

protected:
    SampleBuffer buffer;
};
