#pragma once

#include <cstdint>

// The parameters by name. Each value is the parameter's index: the host's
// parameter number, the setter and formatter entry, the program record's
// value index and the editor control's tag.
namespace Param {

enum Id : int32_t {
    Osc1Waveform = 0,
    Osc1Sync = 1,
    Osc1PulseWidth = 2,
    Osc1Pitch = 3,
    Osc1Detune = 4,
    Osc1KeyFollow = 5,
    Osc1ModAConnection = 6,
    Osc1ModADepth = 7,
    Osc1ModAVelocitySens = 8,
    Osc1ModBConnection = 9,
    Osc1ModBDepth = 10,
    Osc1ModBVelocitySens = 11,
    Osc2Waveform = 12,
    Osc2FmDepth = 13,
    Osc2PulseWidth = 14,
    Osc2Pitch = 15,
    Osc2Detune = 16,
    Osc2KeyFollow = 17,
    Osc2ModAConnection = 18,
    Osc2ModADepth = 19,
    Osc2ModAVelocitySens = 20,
    Osc2ModBConnection = 21,
    Osc2ModBDepth = 22,
    Osc2ModBVelocitySens = 23,
    MixerOsc1Level = 24,
    MixerOsc2Level = 25,
    MixerRingModLevel = 26,
    MixerNoiseLevel = 27,
    NoiseColor = 28,
    FilterOn = 29,
    FilterType = 30,
    FilterSaturationLevel = 31,
    FilterSaturationCurve = 32,
    FilterCutoff = 33,
    FilterResonance = 34,
    FilterKeyFollow = 35,
    FilterModAConnection = 36,
    FilterModADepth = 37,
    FilterModAVelocitySens = 38,
    FilterModBConnection = 39,
    FilterModBDepth = 40,
    FilterModBVelocitySens = 41,
    AmpModConnection = 42,
    AmpLfoDepth = 43,
    AmpVelocitySens = 44,
    Env1AttackTime = 45,
    Env1AttackCurve = 46,
    Env1DecayTime = 47,
    Env1DecayCurve = 48,
    Env1SustainLevel = 49,
    Env1ReleaseTime = 50,
    Env2AttackTime = 51,
    Env2AttackCurve = 52,
    Env2DecayTime = 53,
    Env2DecayCurve = 54,
    Env2SustainLevel = 55,
    Env2ReleaseTime = 56,
    Lfo1Waveform = 57,
    Lfo1Mode = 58,
    Lfo1Speed = 59,
    Lfo1Phase = 60,
    Lfo2Waveform = 61,
    Lfo2Mode = 62,
    Lfo2Speed = 63,
    Lfo2Phase = 64,
    EffectOn = 65,
    DelayTempoSync = 66,
    EffectMix = 67,
    EffectDelayTime = 68,
    EffectDiffusion = 69,
    EffectFeedback = 70,
    EffectFeedbackConnection = 71,
    EffectOverdrive = 72,
    EffectLowCut = 73,
    EffectHighCut = 74,
    EffectModSpeed = 75,
    EffectModDepth = 76,
    VoiceCount = 77,
    Unison = 78,
    Legato = 79,
    VoiceDetune = 80,
    Portamento = 81,
    OutputVolume = 82,
    // The eight assignable routes, each field a run of eight (route 0..7).
    ModDepth1 = 83,
    ModSens1 = 91,
    ModSource1 = 99,
    ModSensAssign1 = 107,
    ModDestination1 = 115,
    MasterTune = 123,
    PitchBendRange = 124,
    MidiChannel = 125,
    // 126..143 are reserved: kept in programs, used by nothing.
    FirstReserved = 126,
    // The controller map, one run of sixteen slots each (slot 0..15).
    MapControl1 = 144,
    MapParameter1 = 160,
    Count = 176,
};

constexpr int32_t kRouteCount = 8;
constexpr int32_t kMapSlotCount = 16;
constexpr int32_t kReservedCount = 18;

// The values a program holds (parameters 0..143) and the controller map's
// values after them (144..175), which no program holds.
constexpr int32_t kProgramValueCount = MapControl1;
constexpr int32_t kMapValueCount = Count - MapControl1;

// Shared option counts. A route's source: none, controllers 1..127, then the
// other sources; its velocity-sensitivity source: the same list but the last.
constexpr int32_t kModSourceChoices = 138;
constexpr int32_t kModSensSourceChoices = kModSourceChoices - 1;
constexpr int32_t kModDestinationChoices = 26;
// A map slot's control: none, controllers 1..127, learn (128).
constexpr int32_t kMapControlChoices = 129;
// A map slot's parameter: parameters 0..98, then none (99).
constexpr int32_t kMapParameterChoices = 100;
constexpr int32_t kNoMappedParameter = kMapParameterChoices - 1;

constexpr Id modDepth(int32_t route) { return Id(ModDepth1 + route); }
constexpr Id modSens(int32_t route) { return Id(ModSens1 + route); }
constexpr Id modSource(int32_t route) { return Id(ModSource1 + route); }
constexpr Id modSensAssign(int32_t route) { return Id(ModSensAssign1 + route); }
constexpr Id modDestination(int32_t route) { return Id(ModDestination1 + route); }
constexpr Id reserved(int32_t k) { return Id(FirstReserved + k); }
constexpr Id mapControl(int32_t slot) { return Id(MapControl1 + slot); }
constexpr Id mapParameter(int32_t slot) { return Id(MapParameter1 + slot); }

static_assert(ModDepth1 == OutputVolume + 1);
static_assert(ModSens1 == ModDepth1 + kRouteCount);
static_assert(ModSource1 == ModSens1 + kRouteCount);
static_assert(ModSensAssign1 == ModSource1 + kRouteCount);
static_assert(ModDestination1 == ModSensAssign1 + kRouteCount);
static_assert(MasterTune == ModDestination1 + kRouteCount);
static_assert(MapControl1 == FirstReserved + kReservedCount);
static_assert(MapParameter1 == MapControl1 + kMapSlotCount);
static_assert(kMapValueCount == 2 * kMapSlotCount);
static_assert(Count == MapParameter1 + kMapSlotCount);

}  // namespace Param
