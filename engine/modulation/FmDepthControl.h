#pragma once

#include "engine/framework/InputHolder.h"
#include "engine/framework/InputModule.h"

// Oscillator 2's FM depth for one voice: 8 * (mods + route + parameter), never
// negative. Inputs: 0 Mod A source, 1 Mod B source, 2 Mod A amount, 3 Mod B
// amount, 4 the matrix route sum of "OSC2 FM", 5 the smoothed "OSC2 FM Depth".
class FmDepthControl : public SixInputModule {
public:
    static constexpr float depthPerUnit = 8.0f;
    // The largest depth in-range inputs can give: 8 * (1 + 8 routes * 2 +
    // two slots * 2). Anything above (an infinite input) stops here.
    static constexpr float maxDepth = 168.0f;

    explicit FmDepthControl(SynthContext* context);

    void update(std::uint32_t tick) override;
};

Module* createFmDepthControl(SynthContext* context);

class FmDepthControlHolder : public SixInputHolder {
public:
    explicit FmDepthControlHolder(SynthContext* context);
};
