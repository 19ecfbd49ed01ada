#include "plugin/ParameterSetterTable.h"

#include "engine/framework/FastMath.h"
#include "engine/synth/SynthEngine.h"
#include "plugin/ControllerMapHandler.h"
#include "plugin/ParameterDisplaySet.h"
#include "plugin/SynthPlugin.h"

namespace {

using Set = ParameterDisplaySet;
using Engine = SynthEngine;

// Rules that call one engine operation. set is a SynthEngine member
// function, scale a scale member of the display set.

template <auto set>
void valueAsIs(SynthPlugin& plugin, float value) {
    (plugin.getEngine().*set)(clampNormalized(value));
}

template <auto scale, auto set>
void scaled(SynthPlugin& plugin, float value) {
    const float mapped = (plugin.getDisplaySet().*scale).map(clampNormalized(value));
    (plugin.getEngine().*set)(mapped);
}

template <int32_t count, auto set>
void choice(SynthPlugin& plugin, float value) {
    (plugin.getEngine().*set)(quantize(value, count));
}

template <auto set>
void onOff(SynthPlugin& plugin, float value) {
    (plugin.getEngine().*set)(isSwitchOn(clampNormalized(value)) ? 1 : 0);
}

// The assignable routes: the route number, then the converted value.

template <int32_t route, auto scale, auto set>
void routeScaled(SynthPlugin& plugin, float value) {
    const float mapped = (plugin.getDisplaySet().*scale).map(clampNormalized(value));
    (plugin.getEngine().*set)(route, mapped);
}

template <int32_t route, auto set>
void routeAsIs(SynthPlugin& plugin, float value) {
    (plugin.getEngine().*set)(route, clampNormalized(value));
}

template <int32_t route, int32_t count, auto set>
void routeChoice(SynthPlugin& plugin, float value) {
    (plugin.getEngine().*set)(route, quantize(value, count));
}

// The rules with steps of their own.

void setNoiseColor(SynthPlugin& plugin, float value) {
    const float note = plugin.getDisplaySet().noiseColorScale.map(clampNormalized(value));
    plugin.getEngine().setNoiseColor(noteToHz(note));
}

void setVoiceCount(SynthPlugin& plugin, float value) {
    ControllerMapHandler& handler = plugin.getNoteHandler();
    const int voices = quantize(value, 64) + 1;
    const int previous = handler.voiceCount();
    if (voices == previous) return;
    handler.setVoiceCount(voices);
    // Fewer voices: the matrix's envelope and LFO sources must be re-linked
    // to the remaining modules.
    if (voices < previous) plugin.getEngine().reconnectModSources();
}

void setUnison(SynthPlugin& plugin, float value) {
    plugin.getNoteHandler().setUnison(isSwitchOn(clampNormalized(value)));
}

void setLegato(SynthPlugin& plugin, float value) {
    plugin.getNoteHandler().setLegato(isSwitchOn(clampNormalized(value)));
}

void setPortamento(SynthPlugin& plugin, float value) {
    // The curve crosses 0 just above a value of 0: from there on it is a
    // glide time, below it portamento is off.
    const float seconds = plugin.getDisplaySet().portamentoScale.map(clampNormalized(value));
    plugin.getNoteHandler().setPortamentoOn(seconds > 0.0f);
    plugin.getEngine().setPortamentoTime(clampNonNegative(seconds));
}

void setPitchBendRange(SynthPlugin& plugin, float value) {
    plugin.getEngine().setPitchBendRange(static_cast<float>(quantize(value, 25)));
}

void setMidiChannel(SynthPlugin& plugin, float value) {
    // -1 listens to every channel.
    plugin.getNoteHandler().setChannel(quantize(value, 17) - 1);
}

void doNothing(SynthPlugin&, float) {}

template <int32_t slot>
void setControlSlot(SynthPlugin& plugin, float value) {
    plugin.getNoteHandler().setControlSlot(slot, quantize(value, 129));
}

template <int32_t slot>
void setParameterSlot(SynthPlugin& plugin, float value) {
    plugin.getNoteHandler().setParameterSlot(slot, quantize(value, 100));
}

// The eight entries of each route run.

template <int32_t... routes>
struct RouteRuns {
    static constexpr ParameterSetterTable::Setter depth[] = {
        &routeScaled<routes, &Set::bipolarSquareScale, &Engine::setAssignableModDepth>...};
    static constexpr ParameterSetterTable::Setter sens[] = {
        &routeAsIs<routes, &Engine::setAssignableModSens>...};
    static constexpr ParameterSetterTable::Setter source[] = {
        &routeChoice<routes, 138, &Engine::setAssignableModSource>...};
    static constexpr ParameterSetterTable::Setter sensAssign[] = {
        &routeChoice<routes, 137, &Engine::setAssignableModSensAssign>...};
    static constexpr ParameterSetterTable::Setter destination[] = {
        &routeChoice<routes, 26, &Engine::setAssignableModDestination>...};
    static constexpr ParameterSetterTable::Setter controlSlot[] = {&setControlSlot<routes>...,
                                                                   &setControlSlot<routes + 8>...};
    static constexpr ParameterSetterTable::Setter parameterSlot[] = {
        &setParameterSlot<routes>..., &setParameterSlot<routes + 8>...};
};
using Runs = RouteRuns<0, 1, 2, 3, 4, 5, 6, 7>;

}  // namespace

// clang-format off
constinit const ParameterSetterTable::Setter ParameterSetterTable::entries[kParameterCount] = {
    &choice<12, &Engine::setOsc1Waveform>,                              // 0
    &onOff<&Engine::setOsc1Sync>,                                       // 1
    &valueAsIs<&Engine::setOsc1PulseWidth>,                             // 2
    &scaled<&Set::semitoneScale, &Engine::setOsc1Pitch>,                // 3
    &scaled<&Set::bipolarScale, &Engine::setOsc1Detune>,                // 4
    &scaled<&Set::doubleScale, &Engine::setOsc1KeyFollow>,              // 5
    &choice<16, &Engine::setOsc1ModAConnection>,                        // 6
    &scaled<&Set::bipolarSquareScale, &Engine::setOsc1ModADepth>,       // 7
    &valueAsIs<&Engine::setOsc1ModAVelocitySens>,                       // 8
    &choice<16, &Engine::setOsc1ModBConnection>,                        // 9
    &scaled<&Set::bipolarSquareScale, &Engine::setOsc1ModBDepth>,       // 10
    &valueAsIs<&Engine::setOsc1ModBVelocitySens>,                       // 11
    &choice<12, &Engine::setOsc2Waveform>,                              // 12
    &valueAsIs<&Engine::setOsc2FmDepth>,                                // 13
    &valueAsIs<&Engine::setOsc2PulseWidth>,                             // 14
    &scaled<&Set::semitoneScale, &Engine::setOsc2Pitch>,                // 15
    &scaled<&Set::bipolarScale, &Engine::setOsc2Detune>,                // 16
    &scaled<&Set::doubleScale, &Engine::setOsc2KeyFollow>,              // 17
    &choice<32, &Engine::setOsc2ModAConnection>,                        // 18
    &scaled<&Set::bipolarSquareScale, &Engine::setOsc2ModADepth>,       // 19
    &valueAsIs<&Engine::setOsc2ModAVelocitySens>,                       // 20
    &choice<32, &Engine::setOsc2ModBConnection>,                        // 21
    &scaled<&Set::bipolarSquareScale, &Engine::setOsc2ModBDepth>,       // 22
    &valueAsIs<&Engine::setOsc2ModBVelocitySens>,                       // 23
    &scaled<&Set::levelCurveScale, &Engine::setMixerOsc1Level>,         // 24
    &scaled<&Set::levelCurveScale, &Engine::setMixerOsc2Level>,         // 25
    &scaled<&Set::levelCurveScale, &Engine::setMixerRingModLevel>,      // 26
    &scaled<&Set::levelCurveScale, &Engine::setMixerNoiseLevel>,        // 27
    &setNoiseColor,                                                     // 28
    &onOff<&Engine::setFilterOn>,                                       // 29
    &choice<16, &Engine::setFilterType>,                                // 30
    &valueAsIs<&Engine::setFilterSaturationLevel>,                      // 31
    &choice<3, &Engine::setFilterSaturationCurve>,                      // 32
    &scaled<&Set::cutoffNoteScale, &Engine::setFilterCutoffFrequency>,  // 33
    &valueAsIs<&Engine::setFilterResonance>,                            // 34
    &scaled<&Set::doubleScale, &Engine::setFilterKeyFollow>,            // 35
    &choice<16, &Engine::setFilterModAConnection>,                      // 36
    &scaled<&Set::bipolarSquareScale, &Engine::setFilterModADepth>,     // 37
    &valueAsIs<&Engine::setFilterModAVelocitySens>,                     // 38
    &choice<16, &Engine::setFilterModBConnection>,                      // 39
    &scaled<&Set::bipolarSquareScale, &Engine::setFilterModBDepth>,     // 40
    &valueAsIs<&Engine::setFilterModBVelocitySens>,                     // 41
    &choice<4, &Engine::setAmplifierModConnection>,                     // 42
    &scaled<&Set::bipolarSquareScale, &Engine::setAmplifierLfoDepth>,   // 43
    &valueAsIs<&Engine::setAmplifierVelocitySens>,                      // 44
    &valueAsIs<&Engine::setEnv1AttackTime>,                             // 45
    &choice<3, &Engine::setEnv1AttackCurve>,                            // 46
    &valueAsIs<&Engine::setEnv1DecayTime>,                              // 47
    &choice<3, &Engine::setEnv1DecayCurve>,                             // 48
    &valueAsIs<&Engine::setEnv1SustainLevel>,                           // 49
    &valueAsIs<&Engine::setEnv1ReleaseTime>,                            // 50
    &valueAsIs<&Engine::setEnv2AttackTime>,                             // 51
    &choice<3, &Engine::setEnv2AttackCurve>,                            // 52
    &valueAsIs<&Engine::setEnv2DecayTime>,                              // 53
    &choice<3, &Engine::setEnv2DecayCurve>,                             // 54
    &valueAsIs<&Engine::setEnv2SustainLevel>,                           // 55
    &valueAsIs<&Engine::setEnv2ReleaseTime>,                            // 56
    &choice<64, &Engine::setLfo1Waveform>,                              // 57
    &choice<8, &Engine::setLfo1Mode>,                                   // 58
    &valueAsIs<&Engine::setLfo1Speed>,                                  // 59
    &valueAsIs<&Engine::setLfo1Phase>,                                  // 60
    &choice<64, &Engine::setLfo2Waveform>,                              // 61
    &choice<8, &Engine::setLfo2Mode>,                                   // 62
    &valueAsIs<&Engine::setLfo2Speed>,                                  // 63
    &valueAsIs<&Engine::setLfo2Phase>,                                  // 64
    &onOff<&Engine::setEffectOn>,                                       // 65
    &onOff<&Engine::setDelayTimeTempoSync>,                             // 66
    &valueAsIs<&Engine::setEffectMixLevel>,                             // 67
    &valueAsIs<&Engine::setEffectDelayTime>,                            // 68
    &valueAsIs<&Engine::setEffectDiffusion>,                            // 69
    &scaled<&Set::bipolarScale, &Engine::setEffectDelayFeedback>,       // 70
    &onOff<&Engine::setEffectFeedbackConnection>,                       // 71
    &scaled<&Set::overdriveScale, &Engine::setEffectOverdrive>,         // 72
    &scaled<&Set::cutFrequencyScale, &Engine::setEffectLowCut>,         // 73
    &scaled<&Set::cutFrequencyScale, &Engine::setEffectHighCut>,        // 74
    &scaled<&Set::lfoRateScale, &Engine::setEffectModSpeed>,            // 75
    &valueAsIs<&Engine::setEffectModDepth>,                             // 76
    &setVoiceCount,                                                     // 77
    &setUnison,                                                         // 78
    &setLegato,                                                         // 79
    &valueAsIs<&Engine::setVoiceDetune>,                                // 80
    &setPortamento,                                                     // 81
    &scaled<&Set::levelCurveScale, &Engine::setOutputVolume>,           // 82
    Runs::depth[0], Runs::depth[1], Runs::depth[2], Runs::depth[3],     // 83..
    Runs::depth[4], Runs::depth[5], Runs::depth[6], Runs::depth[7],
    Runs::sens[0], Runs::sens[1], Runs::sens[2], Runs::sens[3],         // 91..
    Runs::sens[4], Runs::sens[5], Runs::sens[6], Runs::sens[7],
    Runs::source[0], Runs::source[1], Runs::source[2], Runs::source[3], // 99..
    Runs::source[4], Runs::source[5], Runs::source[6], Runs::source[7],
    Runs::sensAssign[0], Runs::sensAssign[1], Runs::sensAssign[2],      // 107..
    Runs::sensAssign[3], Runs::sensAssign[4], Runs::sensAssign[5],
    Runs::sensAssign[6], Runs::sensAssign[7],
    Runs::destination[0], Runs::destination[1], Runs::destination[2],   // 115..
    Runs::destination[3], Runs::destination[4], Runs::destination[5],
    Runs::destination[6], Runs::destination[7],
    &scaled<&Set::bipolarScale, &Engine::setMasterTune>,                // 123
    &setPitchBendRange,                                                 // 124
    &setMidiChannel,                                                    // 125
    &doNothing, &doNothing, &doNothing, &doNothing, &doNothing,         // 126..
    &doNothing, &doNothing, &doNothing, &doNothing, &doNothing,
    &doNothing, &doNothing, &doNothing, &doNothing, &doNothing,
    &doNothing, &doNothing, &doNothing,                                 // ..143
    Runs::controlSlot[0], Runs::controlSlot[1], Runs::controlSlot[2],   // 144..
    Runs::controlSlot[3], Runs::controlSlot[4], Runs::controlSlot[5],
    Runs::controlSlot[6], Runs::controlSlot[7], Runs::controlSlot[8],
    Runs::controlSlot[9], Runs::controlSlot[10], Runs::controlSlot[11],
    Runs::controlSlot[12], Runs::controlSlot[13], Runs::controlSlot[14],
    Runs::controlSlot[15],
    Runs::parameterSlot[0], Runs::parameterSlot[1], Runs::parameterSlot[2],  // 160..
    Runs::parameterSlot[3], Runs::parameterSlot[4], Runs::parameterSlot[5],
    Runs::parameterSlot[6], Runs::parameterSlot[7], Runs::parameterSlot[8],
    Runs::parameterSlot[9], Runs::parameterSlot[10], Runs::parameterSlot[11],
    Runs::parameterSlot[12], Runs::parameterSlot[13], Runs::parameterSlot[14],
    Runs::parameterSlot[15],
};
// clang-format on

void ParameterSetterTable::apply(SynthPlugin& plugin, int32_t index, float value) {
    if (!isParameterIndex(index)) return;
    entries[index](plugin, clampNormalized(value));
}
