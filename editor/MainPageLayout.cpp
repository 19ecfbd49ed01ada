// The main page (PARAM): one group for each of the parameters 0..76, in
// parameter order, from left to right OSC1, OSC2, mixer, filter, amplifier,
// ENV1, ENV2, LFO1, LFO2 and the effect.

#include "editor/GroupPlacement.h"

namespace {

using namespace placement;
using K = GroupKind;
using P = Param::Id;

// Frequently used cells of the connection buttons.
constexpr ButtonRowPlacement sources(int x) {
    // Gives the four-button column that the radioToggle groups use as row A. The buttons are 12
    // high and their tops are 12 apart (152, 164, 176, 188), so they touch and the column ends at
    // 200. They are also 24 wide, which makes sources(65) start exactly where sources(41) ends.
    // The int16_t casts are needed because x is a function parameter: braces refuse to narrow an
    // int that is not a constant, while the literal coordinates are accepted as they are.
    return row(
        24, 12, 150,
        {{int16_t(x), 152, 0}, {int16_t(x), 164, 1}, {int16_t(x), 176, 2}, {int16_t(x), 188, 3}});
}

// The last three numbers of a button are its x, its y and its cell in the row's bitmap, so the ENV
// decay curves reuse the attack curves' bitmap 147 with cells 3 to 5. Row A need not be the upper
// row: Osc1Waveform has row A at y 80 and row B at y 38, and buttons() takes the entry's own
// corner from row A's first button, here (8, 80). A row holds at most six buttons, which the LFO
// waveforms fill; since the table is a constant, a seventh would stop the build.
constexpr GroupPlacement table[] = {
    // OSC1
    buttons(P::Osc1Waveform, K::twoRowRadio,
            row(10, 12, 142, {{8, 80, 0}, {18, 80, 1}, {28, 80, 2}}),
            row(15, 12, 141, {{8, 38, 0}, {23, 38, 1}, {8, 50, 2}, {23, 50, 3}})),
    onOff(P::Osc1Sync, 8, 102, 30, 12, 143, 0),
    knob(P::Osc1PulseWidth, 54, 43),
    knob(P::Osc1Pitch, 54, 99),
    knob(P::Osc1Detune, 96, 99),
    knob(P::Osc1KeyFollow, 96, 43),
    buttons(P::Osc1ModAConnection, K::radioToggle, sources(41),
            row(24, 12, 151, {{41, 218, 0}, {41, 230, 1}})),
    knob(P::Osc1ModADepth, 12, 157),
    knob(P::Osc1ModAVelocitySens, 12, 223),
    buttons(P::Osc1ModBConnection, K::radioToggle, sources(65),
            row(24, 12, 151, {{65, 218, 0}, {65, 230, 1}})),
    knob(P::Osc1ModBDepth, 96, 157),
    knob(P::Osc1ModBVelocitySens, 96, 223),
    // OSC2
    buttons(P::Osc2Waveform, K::twoRowRadio,
            row(10, 12, 142, {{134, 67, 0}, {144, 67, 1}, {154, 67, 2}}),
            row(15, 12, 141, {{134, 38, 0}, {149, 38, 1}, {134, 50, 2}, {149, 50, 3}})),
    knob(P::Osc2FmDepth, 138, 99),
    knob(P::Osc2PulseWidth, 180, 43),
    knob(P::Osc2Pitch, 180, 99),
    knob(P::Osc2Detune, 222, 99),
    knob(P::Osc2KeyFollow, 222, 43),
    buttons(P::Osc2ModAConnection, K::radioToggle, sources(167),
            row(24, 12, 151, {{167, 216, 0}, {167, 228, 1}, {167, 240, 2}})),
    knob(P::Osc2ModADepth, 138, 157),
    knob(P::Osc2ModAVelocitySens, 138, 223),
    buttons(P::Osc2ModBConnection, K::radioToggle, sources(191),
            row(24, 12, 151, {{191, 216, 0}, {191, 228, 1}, {191, 240, 2}})),
    knob(P::Osc2ModBDepth, 222, 157),
    knob(P::Osc2ModBVelocitySens, 222, 223),
    // Mixer and noise
    knob(P::MixerOsc1Level, 264, 43),
    knob(P::MixerOsc2Level, 264, 87),
    knob(P::MixerRingModLevel, 264, 131),
    knob(P::MixerNoiseLevel, 264, 174),
    knob(P::NoiseColor, 264, 223),
    // Filter
    onOff(P::FilterOn, 302, 9, 16, 12, 136, 0),
    at(P::FilterType, K::filterType, 302, 38),
    knob(P::FilterSaturationLevel, 348, 43),
    buttons(P::FilterSaturationCurve, K::radio,
            row(12, 10, 146, {{341, 69, 0}, {353, 69, 1}, {365, 69, 2}})),
    knob(P::FilterCutoff, 348, 99),
    knob(P::FilterResonance, 390, 99),
    knob(P::FilterKeyFollow, 390, 43),
    // The filter's targets are FREQ and RES (cells 0 and 3).
    buttons(P::FilterModAConnection, K::radioToggle, sources(335),
            row(24, 12, 151, {{335, 218, 0}, {335, 230, 3}})),
    knob(P::FilterModADepth, 306, 157),
    knob(P::FilterModAVelocitySens, 306, 223),
    buttons(P::FilterModBConnection, K::radioToggle, sources(359),
            row(24, 12, 151, {{359, 218, 0}, {359, 230, 3}})),
    knob(P::FilterModBDepth, 390, 157),
    knob(P::FilterModBVelocitySens, 390, 223),
    // Amplifier: envelope (ENV1, ENV2) and LFO (LFO1, LFO2) rows.
    buttons(P::AmpModConnection, K::twoRowRadio, row(24, 12, 150, {{431, 38, 0}, {431, 50, 1}}),
            row(24, 12, 150, {{431, 96, 2}, {431, 108, 3}})),
    knob(P::AmpLfoDepth, 432, 157),
    knob(P::AmpVelocitySens, 432, 223),
    // ENV1
    knob(P::Env1AttackTime, 474, 43),
    buttons(P::Env1AttackCurve, K::radio,
            row(12, 10, 147, {{467, 71, 0}, {479, 71, 1}, {491, 71, 2}})),
    knob(P::Env1DecayTime, 474, 107),
    buttons(P::Env1DecayCurve, K::radio,
            row(12, 10, 147, {{467, 135, 3}, {479, 135, 4}, {491, 135, 5}})),
    knob(P::Env1SustainLevel, 474, 172),
    knob(P::Env1ReleaseTime, 474, 223),
    // ENV2
    knob(P::Env2AttackTime, 516, 43),
    buttons(P::Env2AttackCurve, K::radio,
            row(12, 10, 147, {{509, 71, 0}, {521, 71, 1}, {533, 71, 2}})),
    knob(P::Env2DecayTime, 516, 107),
    buttons(P::Env2DecayCurve, K::radio,
            row(12, 10, 147, {{509, 135, 3}, {521, 135, 4}, {533, 135, 5}})),
    knob(P::Env2SustainLevel, 516, 172),
    knob(P::Env2ReleaseTime, 516, 223),
    // LFO1
    buttons(
        P::Lfo1Waveform, K::bitToggle,
        row(15, 12, 141,
            {{554, 38, 0}, {569, 38, 1}, {554, 50, 2}, {569, 50, 3}, {554, 62, 4}, {569, 62, 5}})),
    buttons(P::Lfo1Mode, K::bitToggle,
            row(30, 12, 148, {{554, 102, 0}, {554, 114, 1}, {554, 126, 2}})),
    knob(P::Lfo1Speed, 558, 172),
    knob(P::Lfo1Phase, 558, 223),
    // LFO2
    buttons(
        P::Lfo2Waveform, K::bitToggle,
        row(15, 12, 141,
            {{596, 38, 0}, {611, 38, 1}, {596, 50, 2}, {611, 50, 3}, {596, 62, 4}, {611, 62, 5}})),
    buttons(P::Lfo2Mode, K::bitToggle,
            row(30, 12, 148, {{596, 102, 0}, {596, 114, 1}, {596, 126, 2}})),
    knob(P::Lfo2Speed, 600, 172),
    knob(P::Lfo2Phase, 600, 223),
    // Effect; the tempo-sync button shows the LFO mode's TEMPO cell.
    onOff(P::EffectOn, 638, 9, 16, 12, 136, 0),
    onOff(P::DelayTempoSync, 638, 72, 30, 12, 148, 2),
    knob(P::EffectMix, 684, 43),
    knob(P::EffectDelayTime, 642, 43),
    knob(P::EffectDiffusion, 684, 88),
    knob(P::EffectFeedback, 642, 110),
    buttons(P::EffectFeedbackConnection, K::radio,
            row(15, 12, 149, {{638, 140, 0}, {653, 140, 1}})),
    knob(P::EffectOverdrive, 684, 133),
    knob(P::EffectLowCut, 642, 178),
    knob(P::EffectHighCut, 684, 178),
    knob(P::EffectModSpeed, 642, 223),
    knob(P::EffectModDepth, 684, 223),
};
// The array takes its size from the entries, so a line left out or added by mistake is caught
// here: the count must be 77, the number of parameters before VoiceCount. Only the count is
// compared. Two swapped lines still compile, so parameter order has to be kept by hand when a line
// is moved or inserted.
static_assert(std::size(table) == Param::VoiceCount, "one group for each of parameters 0..76");

}  // namespace

// The span points straight at the table and copies nothing. The table has static storage, so the
// span stays valid for as long as the program runs, and its length of 77 comes from the array
// type. With the lines in parameter order, entry i describes parameter i.
std::span<const GroupPlacement> mainPagePlacements() { return table; }
