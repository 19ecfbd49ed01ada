/*
 * Renders a phase-modulated sine block by handing the inherited renderBlock a double-precision
 * renderer for the plain path and the table sine for the modulated one.
 */
#include "engine/oscillators/SinOscMiddleFm.h"

SinOscMiddleFm::SinOscMiddleFm(SynthContext* context) : SinOscLowFm(context) {}

void SinOscMiddleFm::process() { renderBlock(renderMiddleSine, TableSineShape{}); }

SinOscMiddleFmHolder::SinOscMiddleFmHolder(SynthContext* context)
    : ThreeInputAudioHolder(context, createSinOscMiddleFm) {}

Module* createSinOscMiddleFm(SynthContext* context) { return new SinOscMiddleFm(context); }
