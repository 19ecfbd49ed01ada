/*
 * Joins the per-voice gain to the voice sum and switches their inputs when a connection or the
 * filter's output changes. The gain and the filter signal meet only in the voice sum.
 */
#include "engine/voice/AmpSection.h"

AmpSection::AmpSection(SynthContext* context, SectionOutputLink filter, ModuleHolder* env1,
                       ModuleHolder* env2, ModuleHolder* lfo1, ModuleHolder* lfo2,
                       ModuleHolder* amplifierRoute)
    : filterOutput(filter),
      env1Output(env1),
      env2Output(env2),
      lfo1Output(lfo1),
      lfo2Output(lfo2),
      velocityCurve(context),
      levelControl(context),
      voiceSum(context) {
    // Full sensitivity: the velocity gain runs from 0 to 2.
    setVelocitySens(1.0f);
    // The starting links match connection 0, ENV1 and LFO1.
    levelControl.setInputSources4(env1Output, &velocityCurve, lfo1Output, amplifierRoute);
    voiceSum.setInputSources2(filterOutput.current(), &levelControl);
}

AmpSection::~AmpSection() {
    // The destination's summing node belongs to the matrix: let go of it
    // before the members go.
    levelControl.setInputSource3(nullptr);
}

void AmpSection::setModConnection(std::int32_t value) {
    connection = value;
    // Only the gain's inputs move; the voice sum keeps its links.
    levelControl.setInputSource0((value & 1) ? env2Output : env1Output);
    levelControl.setInputSource2((value & 2) ? lfo2Output : lfo1Output);
}

void AmpSection::setLfoDepth(float depth) { levelControl.setLfoDepth(depth); }

void AmpSection::setVelocitySens(float sens) { velocityCurve.setSens(sens); }

// The holder is looked up anew at each call, so this must follow the filter's change.
void AmpSection::connectFilterOutput() { voiceSum.setInputSource0(filterOutput.current()); }
