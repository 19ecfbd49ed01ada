/*
 * Renders the modulated pulse by handing renderBlock a shape built from input 1, the carrier's
 * phase step, since input 0 carries the modulator.
 */
#include "engine/oscillators/PulseOscMiddleFm.h"

PulseOscMiddleFm::PulseOscMiddleFm(SynthContext* context) : PulseOscLowFm(context) {}

void PulseOscMiddleFm::process() { renderBlock(MiddlePulseShape(input1Value())); }

PulseOscMiddleFmHolder::PulseOscMiddleFmHolder(SynthContext* context)
    : FourInputAudioHolder(context, createPulseOscMiddleFm) {}

Module* createPulseOscMiddleFm(SynthContext* context) { return new PulseOscMiddleFm(context); }
