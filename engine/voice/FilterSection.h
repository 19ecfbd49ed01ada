#pragma once

#include "engine/modulation/ClampedCombiner.h"
#include "engine/modulation/ExpCurve.h"
#include "engine/modulation/ModSlotPair.h"
#include "engine/modulation/ParameterValue.h"
#include "engine/modulation/SmoothedValue.h"
#include "engine/voice/BandPass12Filter.h"
#include "engine/voice/BandPass24Filter.h"
#include "engine/voice/BandReject12Filter.h"
#include "engine/voice/BandReject24Filter.h"
#include "engine/voice/ClipKneeSetterTable.h"
#include "engine/voice/CutoffControl.h"
#include "engine/voice/Highpass12Filter.h"
#include "engine/voice/Highpass18Filter.h"
#include "engine/voice/Highpass24Filter.h"
#include "engine/voice/Highpass6Filter.h"
#include "engine/voice/Lowpass12Filter.h"
#include "engine/voice/Lowpass18Filter.h"
#include "engine/voice/Lowpass24Filter.h"
#include "engine/voice/Lowpass6Filter.h"

#include <cstdint>

class ExponentialScale;
class ModuleHolder;
class SynthContext;

// The voice filter between the mixer and the amplifier: 16 filter types
// served by 12 filter holders (the band types come in pairs that are the
// same filter), the on/bypass switch, the cutoff path (cutoff note, key
// tracking, Mod A and Mod B, the "Filter Frequency" route), the resonance
// path and the saturation level and curve every type applies.
//
// The section's output is a holder: the selected type's holder while the
// filter is on, the mixer's output holder while it is off. setOn and
// setType report whether it changed, so a caller can skip re-linking its
// reader to the holder it already reads.
class FilterSection {
public:
    static constexpr int typeCount = ClipKneeSetterTable::typeCount;
    static constexpr int curveCount = 3;
    static constexpr float smoothingTime = 0.1f;
    static constexpr float initialSaturation = 1.0f;
    static constexpr float initialCutoffNote = 64.0f;

    // key: the gliding pitch key of each voice; velocity: the per-voice
    // velocity; input: the mixer's output holder; the four modulation
    // sources; the routes of the destinations "Saturaiton Level", "Filter
    // Frequency" and "Filter Resonance"; the saturation range 0.1..4 (kept,
    // not owned).
    FilterSection(SynthContext* context, ModuleHolder* key, ModuleHolder* velocity,
                  ModuleHolder* input, ModuleHolder* env1, ModuleHolder* env2, ModuleHolder* lfo1,
                  ModuleHolder* lfo2, ModuleHolder* saturationRoute, ModuleHolder* frequencyRoute,
                  ModuleHolder* resonanceRoute, const ExponentialScale* saturationRange);
    ~FilterSection();

    FilterSection(const FilterSection&) = delete;
    FilterSection& operator=(const FilterSection&) = delete;

    // Both return true when the output holder changed. A type outside 0..15
    // is ignored.
    bool setOn(bool on);
    bool setType(std::uint32_t type);
    ModuleHolder* getOutput() const { return output; }

    // Curve 0 "Hard Clip", 1 "Middle Clip", 2 "Soft Clip"; others are ignored.
    void setSaturationCurve(std::uint32_t curve);
    // Gives the selected type's holder the current curve's knee, while on.
    void applySaturationCurve();

    void setSaturationLevel(float value);
    void setCutoffFrequency(float note);
    void setResonance(float value);
    void setModADepth(float value);
    void setModAVelocitySens(float value);
    void setModBDepth(float value);
    void setModBVelocitySens(float value);
    void setKeyFollow(float factor);
    // Bits 0-1 choose ENV1, ENV2, LFO1 or LFO2; bit 2 sends it to the cutoff,
    // bit 3 to the resonance; higher bits are ignored.
    void setModAConnection(std::uint32_t code);
    void setModBConnection(std::uint32_t code);

    bool isOn() const { return on; }
    std::uint32_t getType() const { return type; }
    std::uint32_t getSaturationCurve() const { return curve; }
    std::uint32_t getModAConnection() const { return modAConnection; }
    std::uint32_t getModBConnection() const { return modBConnection; }

    // The knee fraction of a curve: 0.9, 0.5 or 0.1.
    static float kneeForCurve(std::uint32_t curve);

    ModuleHolder* filterHolderForType(std::uint32_t type) const { return filterTable[type]; }
    CutoffControlHolder* cutoffControlHolder() { return &cutoffControl; }
    ClampedCombinerHolder* resonanceHolder() { return &resonanceCombiner; }
    ExpCurveHolder* saturationLevelHolder() { return &saturationLevel; }

private:
    friend class ClipKneeSetterTable;

    // The output for the current switch and type.
    bool updateOutput();
    // Links the slot's source (chosen by the code's low bits) or zero into
    // slot `slot` of the cutoff control and the resonance combiner.
    void connectModulation(int slot, std::uint32_t code);

    ModuleHolder* input;
    ModuleHolder* sources[4];  // ENV1, ENV2, LFO1, LFO2
    ParameterValueHolder zero;
    ModSlotPair modSlots;
    SmoothedValueHolder saturation;
    ExpCurveHolder saturationLevel;
    SmoothedValueHolder cutoff;
    CutoffControlHolder cutoffControl;
    SmoothedValueHolder resonance;
    ClampedCombinerHolder resonanceCombiner;
    Lowpass6FilterHolder lowpass6;
    Lowpass12FilterHolder lowpass12;
    Lowpass18FilterHolder lowpass18;
    Lowpass24FilterHolder lowpass24;
    Highpass6FilterHolder highpass6;
    Highpass12FilterHolder highpass12;
    Highpass18FilterHolder highpass18;
    Highpass24FilterHolder highpass24;
    BandPass12FilterHolder bandPass12;
    BandPass24FilterHolder bandPass24;
    BandReject12FilterHolder bandReject12;
    BandReject24FilterHolder bandReject24;
    bool on = false;
    std::uint32_t type = 0;
    std::uint32_t curve = 0;
    std::uint32_t modAConnection = 0;
    std::uint32_t modBConnection = 0;
    ModuleHolder* filterTable[typeCount];
    ModuleHolder* output;
};
