/*
 * Routes a normalized parameter value to the operation it controls, through a table of plain
 * functions built at compile time. apply checks the index, clamps the value and calls the table
 * entry; that setter maps the value by its parameter's rule and hands the result to the engine,
 * the note handler or the controller map. Most setters are template instances made from a
 * parameter id and a member pointer, while those needing extra steps are written out.
 * forEachBinding joins the binding lists and feeds both the completeness check and the table, so a
 * parameter left out or bound twice stops the build.
 */
#include "plugin/ParameterSetterTable.h"

#include <array>
#include <utility>

#include "engine/framework/FastMath.h"
#include "engine/modulation/NoteHandler.h"
#include "engine/synth/SynthEngine.h"
#include "plugin/ControllerMapHandler.h"
#include "plugin/ParameterDisplaySet.h"
#include "plugin/parameters/ParameterDescription.h"

namespace {

using Engine = SynthEngine;
using Setter = ParameterSetterTable::Setter;
using Param::Rule;

// The engine's matrix and the description count the route options alike.
static_assert(ModMatrix::sourceValueCount == Param::kModSourceChoices);
// routeSetter hands the mapped option on without translating it, so unequal counts would let the
// parameter name an option the matrix lacks, or leave one that can never be chosen.
static_assert(ModMatrix::sensAssignValueCount == Param::kModSensSourceChoices);

// The value as parameter id's rule gives it to its operation: an option
// index, 0 or 1 for a switch, the value through its scale, or the value.
template <Param::Id id>
auto mapped(const ParameterTarget& target, float value) {
    // Being constexpr, the description picks one branch at compile time and the others are
    // discarded. The return type therefore follows the rule, and a setter carries no run-time test
    // of it.
    constexpr Param::Description parameter = Param::describe(id);
    if constexpr (parameter.rule == Rule::Choice) {
        // The index stays within the choices only for a value in 0..1; apply sees to that before
        // any setter runs.
        return quantize(value, parameter.choices);
    } else if constexpr (parameter.rule == Rule::Switch) {
        // An int rather than a bool, so a setter that wants a flag compares the result with 0.
        return isSwitchOn(value) ? 1 : 0;
    } else if constexpr (parameter.rule == Rule::Scaled) {
        return target.scales.scaleOf<parameter.scale>().map(value);
    } else {
        // A rule added to the description without a branch here fails to compile instead of
        // passing its value through unmapped.
        static_assert(parameter.rule == Rule::AsIs);
        return value;
    }
}

// Parameters that call one engine operation with their mapped value.
template <Param::Id id, auto set>
void engineSetter(ParameterTarget& target, float value) {
    (target.engine.*set)(mapped<id>(target, value));
}

// The assignable routes: the route number, then the mapped value.
template <Param::Id id, int32_t route, auto set>
void routeSetter(ParameterTarget& target, float value) {
    (target.engine.*set)(route, mapped<id>(target, value));
}

// The parameters with steps of their own.

void setNoiseColor(ParameterTarget& target, float value) {
    // The parameter's mapped value is a note number and the engine takes a frequency, so the
    // conversion has to follow the mapping.
    target.engine.setNoiseColor(noteToHz(mapped<Param::NoiseColor>(target, value)));
}

// The mapped value counts from 0, so 0 means one voice and 7 means eight. An unchanged count
// returns early and leaves the handler alone. Going from 8 to 4 reconnects the sources, going from
// 4 to 8 does not.
void setVoiceCount(ParameterTarget& target, float value) {
    NoteHandler& notes = target.notes;
    const int voices = mapped<Param::VoiceCount>(target, value) + 1;
    const int previous = notes.voiceCount();
    if (voices == previous) return;
    // The new count must be in place before the reconnection below, which links to the voices that
    // remain.
    notes.setVoiceCount(voices);
    // Fewer voices: the matrix's envelope and LFO sources must be re-linked
    // to the remaining modules.
    if (voices < previous) target.engine.reconnectModSources();
}

// Unison belongs to the note handler, and engineSetter can only call members of the engine, hence
// a function of its own.
void setUnison(ParameterTarget& target, float value) {
    target.notes.setUnison(mapped<Param::Unison>(target, value) != 0);
}

// As with unison: the switch's 0 or 1 becomes a flag for the note handler.
void setLegato(ParameterTarget& target, float value) {
    target.notes.setLegato(mapped<Param::Legato>(target, value) != 0);
}

void setPortamento(ParameterTarget& target, float value) {
    // The curve crosses 0 just above a value of 0: from there on it is a
    // glide time, below it portamento is off.
    const float seconds = mapped<Param::Portamento>(target, value);
    // Both calls are made for any value. A curve result of 0.25 switches portamento on with 0.25
    // seconds; a result of -0.01 or exactly 0 switches it off.
    target.notes.setPortamentoOn(seconds > 0.0f);
    // The negative part of the curve only means off, so the engine is given 0 there and never a
    // negative time.
    target.engine.setPortamentoTime(clampNonNegative(seconds));
}

// The mapped number is itself the range, with no offset as in the voice count: 2 reaches the
// engine as 2.0.
void setPitchBendRange(ParameterTarget& target, float value) {
    target.engine.setPitchBendRange(
        static_cast<float>(mapped<Param::PitchBendRange>(target, value)));
}

void setMidiChannel(ParameterTarget& target, float value) {
    // Option 0 (-1) listens to every channel.
    target.notes.setChannel(mapped<Param::MidiChannel>(target, value) - 1);
}

// Fills the reserved parameters' entries, so that the table holds no null pointer and apply can
// call an entry without testing it.
void doNothing(ParameterTarget&, float) {}

// The slot is a template argument because a Setter has no room for it: it selects both the
// parameter whose rule maps the value and the slot written, so the two cannot drift apart.
template <int32_t slot>
void setControlSlot(ParameterTarget& target, float value) {
    if (!target.controllerMap) return;
    target.controllerMap->setControlSlot(slot, mapped<Param::mapControl(slot)>(target, value));
}

// The other half of a map slot. Control and parameter of the same slot have separate ids, so
// setting one leaves the other to its own setter.
template <int32_t slot>
void setParameterSlot(ParameterTarget& target, float value) {
    if (!target.controllerMap) return;
    target.controllerMap->setParameterSlot(slot, mapped<Param::mapParameter(slot)>(target, value));
}

// One entry of the table: the parameter and its setter.
struct Binding {
    Param::Id id;
    Setter setter;
};

// Taking the address creates the setter for this pair of id and operation. Member pointers of
// different signatures fit because set is auto, yet the result is always the one Setter type that
// the table stores.
template <Param::Id id, auto set>
constexpr Binding engine() {
    return {id, &engineSetter<id, set>};
}

// For a handwritten setter. The id given here only chooses the table entry; the function names its
// parameter again for the mapping, and the two must match.
template <Param::Id id, Setter setter>
constexpr Binding own() {
    return {id, setter};
}

// A run of eight route parameters from route 1's id, all calling set.
template <Param::Id first, auto set, int32_t... routes>
constexpr std::array<Binding, Param::kRouteCount> routeRun(
    std::integer_sequence<int32_t, routes...>) {
    // Relies on a run's ids being consecutive: with ModDepth1 as first, the id ModDepth1 + 3 is
    // bound to route 3, counted from 0. The check further down counts bindings per id but cannot
    // tell whether an id is paired with the right operation.
    return {Binding{Param::Id(first + routes),
                    &routeSetter<Param::Id(first + routes), routes, set>}...};
}
// Supplies the sequence 0..kRouteCount - 1 that the overload above expands, so the list of runs
// names just the first id and the operation.
template <Param::Id first, auto set>
constexpr auto routeRun() {
    return routeRun<first, set>(std::make_integer_sequence<int32_t, Param::kRouteCount>());
}

template <int32_t... slots>
constexpr std::array<Binding, 2 * Param::kMapSlotCount> mapRuns(
    std::integer_sequence<int32_t, slots...>) {
    // The two expansions give all control slots first and then all parameter slots, which together
    // fill the array's 2 * kMapSlotCount places.
    return {Binding{Param::mapControl(slots), &setControlSlot<slots>}...,
            Binding{Param::mapParameter(slots), &setParameterSlot<slots>}...};
}

// The order of these lines has no effect, since the table is filled by id. What matters is the
// pairing: a wrong operation beside an id still compiles if it accepts the mapped value.
constexpr Binding kBindings[] = {
    engine<Param::Osc1Waveform, &Engine::setOsc1Waveform>(),
    engine<Param::Osc1Sync, &Engine::setOsc1Sync>(),
    engine<Param::Osc1PulseWidth, &Engine::setOsc1PulseWidth>(),
    engine<Param::Osc1Pitch, &Engine::setOsc1Pitch>(),
    engine<Param::Osc1Detune, &Engine::setOsc1Detune>(),
    engine<Param::Osc1KeyFollow, &Engine::setOsc1KeyFollow>(),
    engine<Param::Osc1ModAConnection, &Engine::setOsc1ModAConnection>(),
    engine<Param::Osc1ModADepth, &Engine::setOsc1ModADepth>(),
    engine<Param::Osc1ModAVelocitySens, &Engine::setOsc1ModAVelocitySens>(),
    engine<Param::Osc1ModBConnection, &Engine::setOsc1ModBConnection>(),
    engine<Param::Osc1ModBDepth, &Engine::setOsc1ModBDepth>(),
    engine<Param::Osc1ModBVelocitySens, &Engine::setOsc1ModBVelocitySens>(),
    engine<Param::Osc2Waveform, &Engine::setOsc2Waveform>(),
    engine<Param::Osc2FmDepth, &Engine::setOsc2FmDepth>(),
    engine<Param::Osc2PulseWidth, &Engine::setOsc2PulseWidth>(),
    engine<Param::Osc2Pitch, &Engine::setOsc2Pitch>(),
    engine<Param::Osc2Detune, &Engine::setOsc2Detune>(),
    engine<Param::Osc2KeyFollow, &Engine::setOsc2KeyFollow>(),
    engine<Param::Osc2ModAConnection, &Engine::setOsc2ModAConnection>(),
    engine<Param::Osc2ModADepth, &Engine::setOsc2ModADepth>(),
    engine<Param::Osc2ModAVelocitySens, &Engine::setOsc2ModAVelocitySens>(),
    engine<Param::Osc2ModBConnection, &Engine::setOsc2ModBConnection>(),
    engine<Param::Osc2ModBDepth, &Engine::setOsc2ModBDepth>(),
    engine<Param::Osc2ModBVelocitySens, &Engine::setOsc2ModBVelocitySens>(),
    engine<Param::MixerOsc1Level, &Engine::setMixerOsc1Level>(),
    engine<Param::MixerOsc2Level, &Engine::setMixerOsc2Level>(),
    engine<Param::MixerRingModLevel, &Engine::setMixerRingModLevel>(),
    engine<Param::MixerNoiseLevel, &Engine::setMixerNoiseLevel>(),
    own<Param::NoiseColor, &setNoiseColor>(),
    engine<Param::FilterOn, &Engine::setFilterOn>(),
    engine<Param::FilterType, &Engine::setFilterType>(),
    engine<Param::FilterSaturationLevel, &Engine::setFilterSaturationLevel>(),
    engine<Param::FilterSaturationCurve, &Engine::setFilterSaturationCurve>(),
    engine<Param::FilterCutoff, &Engine::setFilterCutoffFrequency>(),
    engine<Param::FilterResonance, &Engine::setFilterResonance>(),
    engine<Param::FilterKeyFollow, &Engine::setFilterKeyFollow>(),
    engine<Param::FilterModAConnection, &Engine::setFilterModAConnection>(),
    engine<Param::FilterModADepth, &Engine::setFilterModADepth>(),
    engine<Param::FilterModAVelocitySens, &Engine::setFilterModAVelocitySens>(),
    engine<Param::FilterModBConnection, &Engine::setFilterModBConnection>(),
    engine<Param::FilterModBDepth, &Engine::setFilterModBDepth>(),
    engine<Param::FilterModBVelocitySens, &Engine::setFilterModBVelocitySens>(),
    engine<Param::AmpModConnection, &Engine::setAmplifierModConnection>(),
    engine<Param::AmpLfoDepth, &Engine::setAmplifierLfoDepth>(),
    engine<Param::AmpVelocitySens, &Engine::setAmplifierVelocitySens>(),
    engine<Param::Env1AttackTime, &Engine::setEnv1AttackTime>(),
    engine<Param::Env1AttackCurve, &Engine::setEnv1AttackCurve>(),
    engine<Param::Env1DecayTime, &Engine::setEnv1DecayTime>(),
    engine<Param::Env1DecayCurve, &Engine::setEnv1DecayCurve>(),
    engine<Param::Env1SustainLevel, &Engine::setEnv1SustainLevel>(),
    engine<Param::Env1ReleaseTime, &Engine::setEnv1ReleaseTime>(),
    engine<Param::Env2AttackTime, &Engine::setEnv2AttackTime>(),
    engine<Param::Env2AttackCurve, &Engine::setEnv2AttackCurve>(),
    engine<Param::Env2DecayTime, &Engine::setEnv2DecayTime>(),
    engine<Param::Env2DecayCurve, &Engine::setEnv2DecayCurve>(),
    engine<Param::Env2SustainLevel, &Engine::setEnv2SustainLevel>(),
    engine<Param::Env2ReleaseTime, &Engine::setEnv2ReleaseTime>(),
    engine<Param::Lfo1Waveform, &Engine::setLfo1Waveform>(),
    engine<Param::Lfo1Mode, &Engine::setLfo1Mode>(),
    engine<Param::Lfo1Speed, &Engine::setLfo1Speed>(),
    engine<Param::Lfo1Phase, &Engine::setLfo1Phase>(),
    engine<Param::Lfo2Waveform, &Engine::setLfo2Waveform>(),
    engine<Param::Lfo2Mode, &Engine::setLfo2Mode>(),
    engine<Param::Lfo2Speed, &Engine::setLfo2Speed>(),
    engine<Param::Lfo2Phase, &Engine::setLfo2Phase>(),
    engine<Param::EffectOn, &Engine::setEffectOn>(),
    engine<Param::DelayTempoSync, &Engine::setDelayTimeTempoSync>(),
    engine<Param::EffectMix, &Engine::setEffectMixLevel>(),
    engine<Param::EffectDelayTime, &Engine::setEffectDelayTime>(),
    engine<Param::EffectDiffusion, &Engine::setEffectDiffusion>(),
    engine<Param::EffectFeedback, &Engine::setEffectDelayFeedback>(),
    engine<Param::EffectFeedbackConnection, &Engine::setEffectFeedbackConnection>(),
    engine<Param::EffectOverdrive, &Engine::setEffectOverdrive>(),
    engine<Param::EffectLowCut, &Engine::setEffectLowCut>(),
    engine<Param::EffectHighCut, &Engine::setEffectHighCut>(),
    engine<Param::EffectModSpeed, &Engine::setEffectModSpeed>(),
    engine<Param::EffectModDepth, &Engine::setEffectModDepth>(),
    own<Param::VoiceCount, &setVoiceCount>(),
    own<Param::Unison, &setUnison>(),
    own<Param::Legato, &setLegato>(),
    engine<Param::VoiceDetune, &Engine::setVoiceDetune>(),
    own<Param::Portamento, &setPortamento>(),
    engine<Param::OutputVolume, &Engine::setOutputVolume>(),
    engine<Param::MasterTune, &Engine::setMasterTune>(),
    own<Param::PitchBendRange, &setPitchBendRange>(),
    own<Param::MidiChannel, &setMidiChannel>(),
};

// One run per route property. The id named is the first route's, and the engine receives route 0
// for it.
constexpr std::array<Binding, Param::kRouteCount> kRouteRuns[] = {
    routeRun<Param::ModDepth1, &Engine::setAssignableModDepth>(),
    routeRun<Param::ModSens1, &Engine::setAssignableModSens>(),
    routeRun<Param::ModSource1, &Engine::setAssignableModSource>(),
    routeRun<Param::ModSensAssign1, &Engine::setAssignableModSensAssign>(),
    routeRun<Param::ModDestination1, &Engine::setAssignableModDestination>(),
};

constexpr auto kMapRuns = mapRuns(std::make_integer_sequence<int32_t, Param::kMapSlotCount>());

// Every binding in one list, the reserved parameters' do-nothing included.
template <typename Visit>
constexpr void forEachBinding(Visit visit) {
    for (const Binding& binding : kBindings) visit(binding);
    for (const auto& run : kRouteRuns) {
        for (const Binding& binding : run) visit(binding);
    }
    for (const Binding& binding : kMapRuns) visit(binding);
    // Reserved ids have no line in the lists above, so their bindings are made here on the fly.
    for (int32_t k = 0; k < Param::kReservedCount; ++k)
        visit(Binding{Param::reserved(k), &doNothing});
}

// Evaluated by the compiler alone: it tallies the bindings per id over the same walk that fills
// the table.
constexpr bool everyParameterBoundOnce() {
    std::array<int32_t, kParameterCount> bound{};
    bool valid = true;
    forEachBinding([&](const Binding& binding) {
        // The index test comes first because the id is used as a subscript of bound in the other
        // branch.
        if (!isParameterIndex(binding.id) || binding.setter == nullptr)
            valid = false;
        else
            ++bound[binding.id];
    });
    // A count of 0 is a parameter without a setter; 2 means that the later binding would silently
    // replace the earlier one in the table.
    for (int32_t count : bound) valid = valid && count == 1;
    return valid;
}
static_assert(everyParameterBoundOnce(), "each parameter has exactly one setter");

}  // namespace

// Constant initialization has the table complete before any dynamic initializer runs, so the order
// in which source files are initialized cannot expose empty entries.
constinit const std::array<Setter, kParameterCount> ParameterSetterTable::entries = [] {
    std::array<Setter, kParameterCount> table{};
    forEachBinding([&](const Binding& binding) { table[binding.id] = binding.setter; });
    return table;
}();

void ParameterSetterTable::apply(ParameterTarget& target, int32_t index, float value) {
    // Must precede the subscript below, which does no range check of its own.
    if (!isParameterIndex(index)) return;
    // The setters rely on this clamp and do not repeat it. Code that calls an entry directly has
    // to limit the value and check the index itself.
    entries[index](target, clampNormalized(value));
}
