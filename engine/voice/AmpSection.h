#pragma once

#include "engine/voice/AmpLevelControl.h"
#include "engine/voice/AmpVelocityCurveHolder.h"
#include "engine/voice/SectionOutputLink.h"
#include "engine/voice/VoiceSumHolder.h"

#include <cstdint>

class ModuleHolder;
class SynthContext;
class VoiceSum;

// The last stage of every voice: one gain per voice and block from an
// envelope, the velocity, an LFO and the "Amplifier" modulation destination,
// and the voice sum that adds every voice's filter output, scaled by its
// gain, into the mono block the delay effect reads. Silent voices are not
// pulled (see VoiceSumHolder).
class AmpSection {
public:
    // filter: the filter section (its getOutput() is the signal source);
    // env1, env2, lfo1, lfo2: the envelope and LFO output holders;
    // amplifierRoute: the summing node of the "Amplifier" destination.
    template <class FilterSectionType>
    AmpSection(SynthContext* context, FilterSectionType* filter, ModuleHolder* env1,
               ModuleHolder* env2, ModuleHolder* lfo1, ModuleHolder* lfo2,
               ModuleHolder* amplifierRoute)
        : AmpSection(context, SectionOutputLink(filter), env1, env2, lfo1, lfo2, amplifierRoute) {}
    AmpSection(SynthContext* context, SectionOutputLink filter, ModuleHolder* env1,
               ModuleHolder* env2, ModuleHolder* lfo1, ModuleHolder* lfo2,
               ModuleHolder* amplifierRoute);
    ~AmpSection();

    AmpSection(const AmpSection&) = delete;
    AmpSection& operator=(const AmpSection&) = delete;

    // 0..3: bit 0 picks ENV2 instead of ENV1, bit 1 LFO2 instead of LFO1.
    void setModConnection(std::int32_t connection);
    // -1..1: the LFO's swing of the gain.
    void setLfoDepth(float depth);
    // 0..1: velocity gain from 1 - sens at velocity 0 to 1 + sens at 127.
    void setVelocitySens(float sens);
    // Follows the filter section's current output (after filter on/off or a
    // type change).
    void connectFilterOutput();

    VoiceSumHolder* getOutput() { return &voiceSum; }
    // The voice-sum module: the delay effect's input.
    VoiceSum* getOutputModule() const { return voiceSum.sumModule(); }

    std::int32_t modConnection() const { return connection; }
    AmpVelocityCurveHolder* velocityCurveHolder() { return &velocityCurve; }
    AmpLevelControlHolder* levelControlHolder() { return &levelControl; }

private:
    SectionOutputLink filterOutput;
    ModuleHolder* env1Output;
    ModuleHolder* env2Output;
    ModuleHolder* lfo1Output;
    ModuleHolder* lfo2Output;
    AmpVelocityCurveHolder velocityCurve;
    AmpLevelControlHolder levelControl;
    VoiceSumHolder voiceSum;
    std::int32_t connection = 0;
};
