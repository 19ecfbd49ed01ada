/*
 * Adds the level and its modulation, then limits the sum: 0.3 with modulation -0.5 gives 0, not
 * -0.2.
 */
#include "engine/voice/MixerLevel.h"

#include "engine/framework/FastMath.h"

MixerLevel::MixerLevel(SynthContext* context) : TwoInputModule(context) {}

void MixerLevel::process() { signal.set(clampNonNegative(input0Value() + input1Value())); }

MixerLevelHolder::MixerLevelHolder(SynthContext* context)
    : TwoInputHolder(context, createMixerLevel) {}

Module* createMixerLevel(SynthContext* context) { return new MixerLevel(context); }
