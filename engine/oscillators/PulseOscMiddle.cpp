/*
 * Renders each pulse block by handing renderBlock a shape built from that block's own phase step,
 * read from input 0.
 */
#include "engine/oscillators/PulseOscMiddle.h"

PulseOscMiddle::PulseOscMiddle(SynthContext* context) : PulseOscLow(context) {}

void PulseOscMiddle::process() { renderBlock(MiddlePulseShape(input0Value())); }

PulseOscMiddleHolder::PulseOscMiddleHolder(SynthContext* context)
    : TwoInputAudioHolder(context, createPulseOscMiddle) {}

Module* createPulseOscMiddle(SynthContext* context) { return new PulseOscMiddle(context); }
