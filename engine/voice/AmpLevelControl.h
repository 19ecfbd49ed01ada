#pragma once

#include "engine/framework/InputHolder.h"
#include "engine/framework/InputModule.h"

#include <cstdint>

// The per-voice gain of the amplifier, once per block:
// envelope x velocity gain x max(0, 1 + destination + LFO x depth).
// The LFO swings the gain around envelope x velocity by +-depth, the
// "Amplifier" modulation destination adds to the same factor, and the factor
// never goes negative.
// Inputs: 0 envelope, 1 velocity gain, 2 LFO, 3 the "Amplifier" destination.
class AmpLevelControl : public FourInputModule {
public:
    explicit AmpLevelControl(SynthContext* context);

    void update(std::uint32_t tick) override;

    void setLfoDepth(float value) { depth = value; }
    float lfoDepth() const { return depth; }

private:
    float depth = 0.0f;
};

// One AmpLevelControl per voice (the counts follow the inputs). The holder
// keeps the LFO depth and writes it into every module it owns, again after
// every allocation.
class AmpLevelControlHolder : public FourInputHolder {
public:
    explicit AmpLevelControlHolder(SynthContext* context);

    void allocate() override;

    void setLfoDepth(float value);
    float lfoDepth() const { return depth; }
    AmpLevelControl* control(int voice) const {
        return static_cast<AmpLevelControl*>(moduleAt(voice, 0));
    }

private:
    void pushDepth();

    float depth = 0.0f;
};

Module* createAmpLevelControl(SynthContext* context);
