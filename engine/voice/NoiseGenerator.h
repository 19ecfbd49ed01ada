#pragma once

#include "engine/framework/InputHolder.h"
#include "engine/framework/InputModule.h"

#include <cstdint>

// Coloured noise: uniform noise in [-0.5, 0.5) from the library's shared
// random sequence through a one-pole lowpass (trapezoidal form) whose cut-off
// is input 0 in Hz. Its holder reads only the one noise-colour value, so a
// single generator serves every voice and all voices hear the same block.
//
// A block draws its 64 numbers as one reservation of the shared sequence, so
// the noise takes exactly the sequence's next numbers while draws from other
// threads never repeat or lose a step.
class NoiseGenerator : public OneInputAudioModule {
public:
    // The cut-off ratio is kept below this fraction of the sample rate, so the
    // tangent stays inside its table.
    static constexpr float maxColourRatio = 0.499f;

    explicit NoiseGenerator(SynthContext* context);

    // A generator that missed the previous block starts from rest.
    void update(std::uint32_t tick) override;
    void sampleRateChanged() override;
    void resetState() override;
    void process() override;

    float filterState() const { return state; }

private:
    float colourCache = -1.0f;  // last cut-off ratio; negative after a state reset
    float gain = 0.0f;          // lowpass g at the end of the last block
    float feedback = 0.0f;      // lowpass b = 1 - 2g at the end of the last block
    float state = 0.0f;
};

// Reserves a single module: the colour input is one value for the whole
// instrument, so the generator is never per voice.
class NoiseGeneratorHolder : public OneInputAudioHolder {
public:
    explicit NoiseGeneratorHolder(SynthContext* context);

    NoiseGenerator* generator() const { return static_cast<NoiseGenerator*>(ownedModule(0)); }
};

Module* createNoiseGenerator(SynthContext* context);
