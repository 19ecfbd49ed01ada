#pragma once

#include "engine/framework/InputModule.h"

// The coefficients of the wet path's low cut and high cut, shared by both
// cut filters. Its output is a record of four floats rather than one; they
// are recomputed only when a cut frequency changes, and `changed` tells the
// filters so for that one block.
// Inputs: 0 high-cut frequency, 1 low-cut frequency (Hz).
class CutFilterCoefficients : public TwoInputModule {
public:
    struct Record {
        float a;        // lowpass input gain with the highpass input scaling folded in
        float bH;       // lowpass state coefficient
        float bL;       // highpass state coefficient
        float changed;  // 1.0 in a block that computed new coefficients, else 0.0
    };
    static constexpr int recordFloats = 4;

    // The ratio of a cut frequency to the sample rate is limited to this.
    static constexpr float maximumRatio = 0.49f;
    static constexpr float minimumFrequency = 1.0f;

    explicit CutFilterCoefficients(SynthContext* context);

    void sampleRateChanged() override;
    void clearOutput() override;
    void resetState() override;
    void process() override;

    const Record& coefficients() const { return record; }

private:
    Record record{0.0f, 0.0f, 0.0f, 0.0f};
    float cachedHighCut = -1.0f;
    float cachedLowCut = -1.0f;
};
