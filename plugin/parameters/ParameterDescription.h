/*
 * Holds one constant row per parameter, placed so that a parameter's id is also its row number.
 * describe() fetches a row by plain indexing, while choicesOf() walks the whole table to find the
 * option count behind a display format. Program conversion takes its current option counts from
 * the same rows, so a count changed here changes converted programs too. The two checks in the
 * detail namespace run during compilation, and a row that is out of place or contradicts its rule
 * stops the build. Everything is constexpr, so there is no start-up order to respect and no state
 * to lock.
 */
#pragma once

#include <cstdint>

#include "plugin/parameters/ParameterId.h"
#include "plugin/parameters/ParameterValueRules.h"

// The one description of every parameter: its names, how its setter reads the
// value, what the value means and how it is shown, and its "InitProg" value.
// It knows nothing of the engine: the plug-in binds the scale and formatter
// objects (ParameterDisplaySet) and the setters (ParameterSetterTable) to
// these rows by id, and the editor reads the rows as they are.
namespace Param {

// How the setter turns the value 0..1 into what its operation takes.
enum class Rule : uint8_t {
    // The row's scale still matters under this rule. The envelope times, LFO speeds, delay time
    // and filter saturation level are all AsIs yet name a non-trivial scale, so the 0..1 number
    // alone does not tell what the parameter means.
    AsIs,      // the value itself (the engine may map it through the scale)
    // The same scale may appear under this rule and under AsIs: the effect's mod speed is Scaled
    // with LfoRate, while the two LFO speeds are AsIs with LfoRate. Take the rule from the row and
    // do not infer it from the scale.
    Scaled,    // the value through the parameter's scale
    // Stored values normally sit in the middle of an option's stretch, away from the borders where
    // rounding could tip them over. Filter Type starts at 0.09375, and 0.09375 * 16 = 1.5 is the
    // middle of option 1.
    Choice,    // one of `choices` options, quantize(value, choices)
    // The row must still give 2 as its option count. Effect Feedback Connection starts at 0.25,
    // which is below 0.5 and therefore off, just as 0 would be.
    Switch,    // off or on, on from 0.5
    // Rows with this rule hold the places between the MIDI channel and the controller map, so that
    // the ids and the program's value positions after them stay where they are. They must have an
    // option count of 0.
    Reserved,  // kept in programs, used by nothing
};

// What a value means: the value scale the setter, the engine or the
// formatter maps it through. None for choices and switches.
enum class Scale : uint8_t {
    // Required for each Choice row; rulesAgreeWithCounts() refuses any other scale there, since an
    // option number has no curve to run through.
    None,
    Unit,           // 0..1
    Double,         // 0..2
    // The middle of the range, 0.5, is zero. Detune, master tune and effect feedback start there,
    // so a new program has no offset and no feedback.
    Bipolar,        // -1..1
    // Squaring makes small depths easier to set: 0.75 is halfway from the middle to the top, and
    // 0.5 squared gives a depth of 0.25. The value 0.5 means no modulation, which is why all the
    // depth rows start there.
    BipolarSquare,  // -1..1, squared around the middle
    LevelCurve,     // 0..2, curvature 2
    // Equal steps of the value multiply the frequency by equal factors. The value 0.5 therefore
    // gives the geometric mean, the square root of 20 * 22000, or about 663 Hz, and not the
    // arithmetic middle near 11000 Hz. The low cut starts at 0 and the high cut at 1, the two
    // outer ends.
    CutFrequency,   // 20..22000 Hz, exponential
    Semitone,       // -48..48 semitones
    // Runs downwards: the value 0 stands for note 136 and 1 for note 69. Code that assumes the
    // lower bound comes first would get this one the wrong way round.
    NoiseColor,     // note 136..69
    // At the value 0 the level is 0.1 and not zero, because an exponential scale cannot reach
    // zero. The initial 0.5 gives the square root of 0.1 * 4, about 0.63.
    Saturation,     // 0.1..4, exponential
    // Linear in notes, with a span of 128. Program conversion relies on these bounds: the earlier
    // scale ended at note 136, which lands at (136 - 24) / 128 = 0.875 here.
    CutoffNote,     // note 24..152
    // The value 0 is still 2 ms and not an instant attack. The middle, 0.5, is the square root of
    // 0.002 * 20, which is 0.2 s.
    AttackTime,     // 0.002..20 s, exponential
    // Serves the release times as well as the decay times. The envelopes' initial decay of 0.5 is
    // the square root of 0.004 * 40, which is 0.4 s.
    DecayTime,      // 0.004..40 s, exponential
    // The middle of the scale is exactly 1 Hz, since 0.02 * 50 = 1, and that is where both LFOs
    // and the effect's modulation start.
    LfoRate,        // 0.02..50 Hz, exponential
    // Spans a factor of 1000, so each third of the value is a factor of ten. The initial 0.385
    // gives 0.001 * 1000^0.385, about 0.014 s.
    DelayTime,      // 0.001..1 s, exponential
    // The value 0, where a new program starts, gives 0.01 and not zero; like every exponential
    // scale this one has no true zero.
    Overdrive,      // 0.01..10, exponential
    // The lower bound lies just below zero on purpose of the off state: a small stretch at the
    // bottom of the control, not only the exact value 0, yields 0 or less. The initial value 0
    // gives -0.01, so portamento starts off.
    Portamento,     // -0.01..16 s, curvature 5 (off at 0 and below)
};

// How the value is shown: one formatter each. Lfo1Mode .. DelayTime read the
// engine's tempo state.
enum class Format : uint8_t {
    Reserved,
    UnitPercent,
    DoublePercent,
    BipolarPercent,
    DepthPercent,
    LevelPercent,
    // Used for sync, unison and legato. The filter and effect switches have BypassNames instead;
    // the setter treats both kinds alike, on from 0.5, and only the shown words are chosen
    // separately.
    OnOffNames,
    BypassNames,
    WaveformNames,
    PitchNote,
    // Shares Scale::Bipolar with the effect feedback, which is shown by BipolarPercent. The scale
    // alone therefore does not decide the text, and the two columns have to be chosen separately
    // for each row.
    TuneCent,
    // Kept apart from the OSC2 list because the counts differ, 16 options here and 32 there. If
    // both oscillators shared one format, choicesOf() would find two different counts and answer
    // 0.
    Osc1ConnectionNames,
    Osc2ConnectionNames,
    NoiseColorPercent,
    FilterTypeNames,
    SaturationPercent,
    SaturationCurveNames,
    // The row shown this way carries Scale::CutoffNote, so what the scale yields is a note number
    // and not yet a frequency. The cut filters differ: their scale is in Hz already.
    CutoffHz,
    FilterConnectionNames,
    AmplifierConnectionNames,
    AttackSeconds,
    AttackCurveNames,
    DecaySeconds,
    DecayCurveNames,
    // The option number is a bit mask and not a list position: six shapes have one bit each, which
    // gives the 64 options. The initial 0.023438 * 64 is about 1.5, so option 1 is chosen, the
    // mask with only the sine bit set.
    LfoWaveformNames,
    FeedbackConnectionNames,
    OverdrivePercent,
    CutFrequencyHz,
    // Uses the same LfoRate scale as the LFO speeds but lies outside the group that reads the
    // tempo state, so the effect's modulation is shown without regard to tempo.
    ModSpeedHz,
    VoiceCount,
    VoiceDetuneCent,
    PortamentoSeconds,
    ModSourceNames,
    ModSensSourceNames,
    ModDestinationNames,
    // The option number is the range in semitones. The initial 0.1 * 25 = 2.5 is the middle of
    // option 2, a bend of 2 semitones, the same choice that program conversion makes.
    BendRangeNames,
    MidiChannelNames,
    ControllerNames,
    MappedParameter,
    // The two LFOs need a format each, although their rows otherwise agree in rule, count and
    // initial value. The text depends on more than the value passed in, so one shared format could
    // not tell which LFO it is to describe.
    Lfo1Mode,
    Lfo2Mode,
    Lfo1Speed,
    Lfo2Speed,
    DelayTempoSync,
    DelayTime,
};

// A plain aggregate, filled by position in the table below. A field inserted in the middle shifts
// the meaning of every row's later entries, so add new ones together with all the rows. The names
// point to string literals, which live as long as the program and are never freed.
struct Description {
    // Repeats what the row's position already says. The repetition is what lets rowsFollowTheIds()
    // notice a row that was moved, left out or entered twice.
    Id id;
    const char* longName;   // status line and menus; the program's own texts, misspellings included
    // The length limit is kept by hand; neither compile-time check measures the names. Several,
    // such as "MixNoise" and "LFO1Wave", already use all 8 characters.
    const char* shortName;  // the host's, at most 8 characters
    // Decides what the next two fields may hold, and ties the row to its id range: Reserved is
    // allowed in the reserved block and nowhere else.
    Rule rule;
    // Changing a count changes what saved values mean, because programs store 0..1 and not the
    // option number. The value 0.09375 is option 1 of 16, but with 32 options 0.09375 * 32 = 3
    // would make it option 3.
    int32_t choices;  // options of a Choice, 2 for a Switch, else 0
    // Names the scale only; the bounds noted at the enum are not stored here. The scale objects
    // have to agree with them, since the ids are all that binds the two.
    Scale scale;
    // Rows that share a format should also share their option count, because choicesOf() can give
    // one number per format.
    Format format;
    // The "InitProg" value; for the controller map, which no program holds,
    // the value a new plug-in starts with.
    float initValue;
};

// The controller map starts empty: no controller, no parameter. The slot
// controls start at the middle of option 0 of 100 (also option 0 of their 129).
constexpr float kNoControllerDefault = indexToNormalized(0, kMapParameterChoices);
// Having no parameter is an ordinary option with its own index, not a value outside the range. The
// index is turned into a value with the same count that the rows below use to read it, so it comes
// back as the same option.
constexpr float kNoParameterDefault = indexToNormalized(kNoMappedParameter, kMapParameterChoices);

// clang-format off
inline constexpr Description kDescriptions[Count] = {
    {Osc1Waveform, "OSC1 Waveform", "Wave1", Rule::Choice, 12, Scale::None, Format::WaveformNames, 0.125f},
    {Osc1Sync, "OSC1 Sync", "Sync1", Rule::Switch, 2, Scale::None, Format::OnOffNames, 0.0f},
    {Osc1PulseWidth, "OSC1 Pulse Width", "PW1", Rule::AsIs, 0, Scale::Unit, Format::UnitPercent, 0.5f},
    {Osc1Pitch, "OSC1 Pitch", "Pitch1", Rule::Scaled, 0, Scale::Semitone, Format::PitchNote, 0.495f},
    {Osc1Detune, "OSC1 Detune", "Detune1", Rule::Scaled, 0, Scale::Bipolar, Format::TuneCent, 0.5f},
    {Osc1KeyFollow, "OSC1 Key Follow", "KeyF1", Rule::Scaled, 0, Scale::Double, Format::DoublePercent, 0.5f},
    {Osc1ModAConnection, "OSC1 Mod A Connection", "CN1A", Rule::Choice, 16, Scale::None, Format::Osc1ConnectionNames, 0.0f},
    {Osc1ModADepth, "OSC1 Mod A Depth", "Mod1A", Rule::Scaled, 0, Scale::BipolarSquare, Format::DepthPercent, 0.5f},
    {Osc1ModAVelocitySens, "OSC1 Mod A Velocity Sens", "SensA", Rule::AsIs, 0, Scale::Unit, Format::UnitPercent, 0.0f},
    {Osc1ModBConnection, "OSC1 Mod B Connection", "CN1B", Rule::Choice, 16, Scale::None, Format::Osc1ConnectionNames, 0.0f},
    {Osc1ModBDepth, "OSC1 Mod B Depth", "Mod1B", Rule::Scaled, 0, Scale::BipolarSquare, Format::DepthPercent, 0.5f},
    {Osc1ModBVelocitySens, "OSC1 Mod B Velocity Sens", "Sens1B", Rule::AsIs, 0, Scale::Unit, Format::UnitPercent, 0.0f},
    {Osc2Waveform, "OSC2 Waveform", "Wave2", Rule::Choice, 12, Scale::None, Format::WaveformNames, 0.125f},
    {Osc2FmDepth, "OSC2 FM Depth", "FM2", Rule::AsIs, 0, Scale::Unit, Format::UnitPercent, 0.0f},
    {Osc2PulseWidth, "OSC2 Pulse Width", "PW2", Rule::AsIs, 0, Scale::Unit, Format::UnitPercent, 0.5f},
    {Osc2Pitch, "OSC2 Pitch", "Pitch2", Rule::Scaled, 0, Scale::Semitone, Format::PitchNote, 0.5f},
    {Osc2Detune, "OSC2 Detune", "Detune2", Rule::Scaled, 0, Scale::Bipolar, Format::TuneCent, 0.5f},
    {Osc2KeyFollow, "OSC2 Key Follow", "KeyF2", Rule::Scaled, 0, Scale::Double, Format::DoublePercent, 0.5f},
    {Osc2ModAConnection, "OSC2 Mod A Connection", "CN2A", Rule::Choice, 32, Scale::None, Format::Osc2ConnectionNames, 0.0f},
    {Osc2ModADepth, "OSC2 Mod A Depth", "Mod2A", Rule::Scaled, 0, Scale::BipolarSquare, Format::DepthPercent, 0.5f},
    {Osc2ModAVelocitySens, "OSC2 Mod A Velocity Sens", "Sens2A", Rule::AsIs, 0, Scale::Unit, Format::UnitPercent, 0.0f},
    {Osc2ModBConnection, "OSC2 Mod B Connection", "CN2B", Rule::Choice, 32, Scale::None, Format::Osc2ConnectionNames, 0.0f},
    {Osc2ModBDepth, "OSC2 Mod B Depth", "Mod2B", Rule::Scaled, 0, Scale::BipolarSquare, Format::DepthPercent, 0.5f},
    {Osc2ModBVelocitySens, "OSC2 Mod B Velocity Sens", "Sens2B", Rule::AsIs, 0, Scale::Unit, Format::UnitPercent, 0.0f},
    {MixerOsc1Level, "Mixer OSC1 Level", "MixOSC1", Rule::Scaled, 0, Scale::LevelCurve, Format::LevelPercent, 0.5f},
    {MixerOsc2Level, "Mixer OSC2 Level", "MixOSC2", Rule::Scaled, 0, Scale::LevelCurve, Format::LevelPercent, 0.0f},
    {MixerRingModLevel, "Mixer RingMod(1x2) Level", "MixRing", Rule::Scaled, 0, Scale::LevelCurve, Format::LevelPercent, 0.0f},
    {MixerNoiseLevel, "Mixer Noise Level", "MixNoise", Rule::Scaled, 0, Scale::LevelCurve, Format::LevelPercent, 0.0f},
    {NoiseColor, "Noise Color", "NzColor", Rule::Scaled, 0, Scale::NoiseColor, Format::NoiseColorPercent, 0.0f},
    {FilterOn, "Filter On/Bypass", "F.OnOff", Rule::Switch, 2, Scale::None, Format::BypassNames, 1.0f},
    {FilterType, "Filter Type", "F.Type", Rule::Choice, 16, Scale::None, Format::FilterTypeNames, 0.09375f},
    {FilterSaturationLevel, "Filter Saturation Level", "F.Sat", Rule::AsIs, 0, Scale::Saturation, Format::SaturationPercent, 0.5f},
    {FilterSaturationCurve, "Filter Saturation Curve", "F.Curve", Rule::Choice, 3, Scale::None, Format::SaturationCurveNames, 0.5f},
    {FilterCutoff, "Filter Cutoff Frequency", "F.Freq", Rule::Scaled, 0, Scale::CutoffNote, Format::CutoffHz, 1.0f},
    {FilterResonance, "Filter Resonance", "F.Res", Rule::AsIs, 0, Scale::Unit, Format::UnitPercent, 0.0f},
    {FilterKeyFollow, "Filter Key Follow", "F.KeyF", Rule::Scaled, 0, Scale::Double, Format::DoublePercent, 0.5f},
    {FilterModAConnection, "Filter Mod A Connection", "F.CNA", Rule::Choice, 16, Scale::None, Format::FilterConnectionNames, 0.03125f},
    {FilterModADepth, "Filter Mod A Depth", "F.ModA", Rule::Scaled, 0, Scale::BipolarSquare, Format::DepthPercent, 0.5f},
    {FilterModAVelocitySens, "Filter Mod A Velocity Sens", "F.SensA", Rule::AsIs, 0, Scale::Unit, Format::UnitPercent, 0.0f},
    {FilterModBConnection, "Filter Mod B Connection", "F.CNB", Rule::Choice, 16, Scale::None, Format::FilterConnectionNames, 0.03125f},
    {FilterModBDepth, "Filter Mod B Depth", "F.ModB", Rule::Scaled, 0, Scale::BipolarSquare, Format::DepthPercent, 0.5f},
    {FilterModBVelocitySens, "Filter Mod B Velocity Sens", "F.SensB", Rule::AsIs, 0, Scale::Unit, Format::UnitPercent, 0.0f},
    {AmpModConnection, "Amplifier Mod Connection", "Amp CN", Rule::Choice, 4, Scale::None, Format::AmplifierConnectionNames, 0.125f},
    {AmpLfoDepth, "Amplifier LFO Depth", "Amp LFO", Rule::Scaled, 0, Scale::BipolarSquare, Format::DepthPercent, 0.5f},
    {AmpVelocitySens, "Amplifier Velocity Sens", "Amp Sens", Rule::AsIs, 0, Scale::Unit, Format::UnitPercent, 0.0f},
    {Env1AttackTime, "ENV1 Attack Time", "ENV1A", Rule::AsIs, 0, Scale::AttackTime, Format::AttackSeconds, 0.0f},
    {Env1AttackCurve, "ENV1 Attack Curve", "ENV1CA", Rule::Choice, 3, Scale::None, Format::AttackCurveNames, 0.5f},
    {Env1DecayTime, "ENV1 Decay Time", "ENV1D", Rule::AsIs, 0, Scale::DecayTime, Format::DecaySeconds, 0.5f},
    {Env1DecayCurve, "ENV1 Decay Curve", "ENV1CD", Rule::Choice, 3, Scale::None, Format::DecayCurveNames, 0.5f},
    {Env1SustainLevel, "ENV1 Sustain Level", "ENV1S", Rule::AsIs, 0, Scale::Unit, Format::UnitPercent, 0.5f},
    {Env1ReleaseTime, "ENV1 Release Time", "ENV1R", Rule::AsIs, 0, Scale::DecayTime, Format::DecaySeconds, 0.0f},
    {Env2AttackTime, "ENV2 Attack Time", "ENV2A", Rule::AsIs, 0, Scale::AttackTime, Format::AttackSeconds, 0.0f},
    {Env2AttackCurve, "ENV2 Attack Curve", "ENV2CA", Rule::Choice, 3, Scale::None, Format::AttackCurveNames, 0.5f},
    {Env2DecayTime, "ENV2 Decay Time", "ENV2D", Rule::AsIs, 0, Scale::DecayTime, Format::DecaySeconds, 0.5f},
    {Env2DecayCurve, "ENV2 Decay Curve", "ENV2CD", Rule::Choice, 3, Scale::None, Format::DecayCurveNames, 0.5f},
    {Env2SustainLevel, "ENV2 Sustain Level", "ENV2S", Rule::AsIs, 0, Scale::Unit, Format::UnitPercent, 0.5f},
    {Env2ReleaseTime, "ENV2 Release Time", "ENV2R", Rule::AsIs, 0, Scale::DecayTime, Format::DecaySeconds, 0.023438f},
    {Lfo1Waveform, "LFO1 Waveform", "LFO1Wave", Rule::Choice, 64, Scale::None, Format::LfoWaveformNames, 0.023438f},
    {Lfo1Mode, "LFO1 Mode", "LFO1Mode", Rule::Choice, 8, Scale::None, Format::Lfo1Mode, 0.0625f},
    {Lfo1Speed, "LFO1 Speed", "LFO1Spd", Rule::AsIs, 0, Scale::LfoRate, Format::Lfo1Speed, 0.5f},
    {Lfo1Phase, "LFO1 Phase", "LFO1Ph", Rule::AsIs, 0, Scale::Unit, Format::UnitPercent, 0.023438f},
    {Lfo2Waveform, "LFO2 Waveform", "LFO2Wave", Rule::Choice, 64, Scale::None, Format::LfoWaveformNames, 0.023438f},
    {Lfo2Mode, "LFO2 Mode", "LFO2Mode", Rule::Choice, 8, Scale::None, Format::Lfo2Mode, 0.0625f},
    {Lfo2Speed, "LFO2 Speed", "LFO2Spd", Rule::AsIs, 0, Scale::LfoRate, Format::Lfo2Speed, 0.5f},
    {Lfo2Phase, "LFO2 Phase", "LFO2Ph", Rule::AsIs, 0, Scale::Unit, Format::UnitPercent, 0.0f},
    {EffectOn, "Effect On/Bypass", "EffOnOff", Rule::Switch, 2, Scale::None, Format::BypassNames, 1.0f},
    {DelayTempoSync, "Delay Time Tempo Sync", "EffTempo", Rule::Switch, 2, Scale::None, Format::DelayTempoSync, 0.0f},
    {EffectMix, "Effect Mix Level", "EffMix", Rule::AsIs, 0, Scale::Unit, Format::UnitPercent, 0.0f},
    {EffectDelayTime, "Effect Delay Time", "EffDelay", Rule::AsIs, 0, Scale::DelayTime, Format::DelayTime, 0.385f},
    {EffectDiffusion, "Effect L/R Diffusion", "EffDiff", Rule::AsIs, 0, Scale::Unit, Format::UnitPercent, 0.0f},
    {EffectFeedback, "Effect Delay Feedback", "EffFB", Rule::Scaled, 0, Scale::Bipolar, Format::BipolarPercent, 0.5f},
    {EffectFeedbackConnection, "Effect Feedback Connection", "EffFBCN", Rule::Switch, 2, Scale::None, Format::FeedbackConnectionNames, 0.25f},
    {EffectOverdrive, "Effect Overdrive", "EffDrive", Rule::Scaled, 0, Scale::Overdrive, Format::OverdrivePercent, 0.0f},
    {EffectLowCut, "Effect Low Cut Filter", "EffLoCut", Rule::Scaled, 0, Scale::CutFrequency, Format::CutFrequencyHz, 0.0f},
    {EffectHighCut, "Effect High Cut Filter", "EffHiCut", Rule::Scaled, 0, Scale::CutFrequency, Format::CutFrequencyHz, 1.0f},
    {EffectModSpeed, "Effect Mod Speed", "EffSpeed", Rule::Scaled, 0, Scale::LfoRate, Format::ModSpeedHz, 0.5f},
    {EffectModDepth, "Effect Mod Depth", "EffDepth", Rule::AsIs, 0, Scale::Unit, Format::UnitPercent, 0.0f},
    {VoiceCount, "Number of Voices", "Voices", Rule::Choice, 64, Scale::None, Format::VoiceCount, 0.117188f},
    {Unison, "Unison", "Unison", Rule::Switch, 2, Scale::None, Format::OnOffNames, 0.0f},
    {Legato, "Legato", "Legato", Rule::Switch, 2, Scale::None, Format::OnOffNames, 0.0f},
    {VoiceDetune, "Voice Detune", "V.Detune", Rule::AsIs, 0, Scale::Unit, Format::VoiceDetuneCent, 0.03f},
    {Portamento, "Portamento", "Port.", Rule::Scaled, 0, Scale::Portamento, Format::PortamentoSeconds, 0.0f},
    {OutputVolume, "Output Voulme", "Voulme", Rule::Scaled, 0, Scale::LevelCurve, Format::LevelPercent, 0.595f},
    {ModDepth1, "Assignable Mod 1 Depth", "M1 Depth", Rule::Scaled, 0, Scale::BipolarSquare, Format::DepthPercent, 0.5f},
    {modDepth(1), "Assignable Mod 2 Depth", "M2 Depth", Rule::Scaled, 0, Scale::BipolarSquare, Format::DepthPercent, 0.5f},
    {modDepth(2), "Assignable Mod 3 Depth", "M3 Depth", Rule::Scaled, 0, Scale::BipolarSquare, Format::DepthPercent, 0.5f},
    {modDepth(3), "Assignable Mod 4 Depth", "M4 Depth", Rule::Scaled, 0, Scale::BipolarSquare, Format::DepthPercent, 0.5f},
    {modDepth(4), "Assignable Mod 5 Depth", "M5 Depth", Rule::Scaled, 0, Scale::BipolarSquare, Format::DepthPercent, 0.5f},
    {modDepth(5), "Assignable Mod 6 Depth", "M6 Depth", Rule::Scaled, 0, Scale::BipolarSquare, Format::DepthPercent, 0.5f},
    {modDepth(6), "Assignable Mod 7 Depth", "M7 Depth", Rule::Scaled, 0, Scale::BipolarSquare, Format::DepthPercent, 0.5f},
    {modDepth(7), "Assignable Mod 8 Depth", "M8 Depth", Rule::Scaled, 0, Scale::BipolarSquare, Format::DepthPercent, 0.5f},
    {ModSens1, "Assignable Mod 1 Sens", "M1 Sens", Rule::AsIs, 0, Scale::Unit, Format::UnitPercent, 0.0f},
    {modSens(1), "Assignable Mod 2 Sens", "M2 Sens", Rule::AsIs, 0, Scale::Unit, Format::UnitPercent, 0.0f},
    {modSens(2), "Assignable Mod 3 Sens", "M3 Sens", Rule::AsIs, 0, Scale::Unit, Format::UnitPercent, 0.0f},
    {modSens(3), "Assignable Mod 4 Sens", "M4 Sens", Rule::AsIs, 0, Scale::Unit, Format::UnitPercent, 0.0f},
    {modSens(4), "Assignable Mod 5 Sens", "M5 Sens", Rule::AsIs, 0, Scale::Unit, Format::UnitPercent, 0.0f},
    {modSens(5), "Assignable Mod 6 Sens", "M6 Sens", Rule::AsIs, 0, Scale::Unit, Format::UnitPercent, 0.0f},
    {modSens(6), "Assignable Mod 7 Sens", "M7 Sens", Rule::AsIs, 0, Scale::Unit, Format::UnitPercent, 0.0f},
    {modSens(7), "Assignable Mod 8 Sens", "M8 Sens", Rule::AsIs, 0, Scale::Unit, Format::UnitPercent, 0.0f},
    {ModSource1, "Assignable Mod 1 Source", "M1 Src", Rule::Choice, kModSourceChoices, Scale::None, Format::ModSourceNames, 0.0f},
    {modSource(1), "Assignable Mod 2 Source", "M2 Src", Rule::Choice, kModSourceChoices, Scale::None, Format::ModSourceNames, 0.0f},
    {modSource(2), "Assignable Mod 3 Source", "M3 Src", Rule::Choice, kModSourceChoices, Scale::None, Format::ModSourceNames, 0.0f},
    {modSource(3), "Assignable Mod 4 Source", "M4 Src", Rule::Choice, kModSourceChoices, Scale::None, Format::ModSourceNames, 0.0f},
    {modSource(4), "Assignable Mod 5 Source", "M5 Src", Rule::Choice, kModSourceChoices, Scale::None, Format::ModSourceNames, 0.0f},
    {modSource(5), "Assignable Mod 6 Source", "M6 Src", Rule::Choice, kModSourceChoices, Scale::None, Format::ModSourceNames, 0.0f},
    {modSource(6), "Assignable Mod 7 Source", "M7 Src", Rule::Choice, kModSourceChoices, Scale::None, Format::ModSourceNames, 0.0f},
    {modSource(7), "Assignable Mod 8 Source", "M8 Src", Rule::Choice, kModSourceChoices, Scale::None, Format::ModSourceNames, 0.0f},
    {ModSensAssign1, "Assignable Mod 1 Sens Assign", "M1SAssgn", Rule::Choice, kModSensSourceChoices, Scale::None, Format::ModSensSourceNames, 0.0f},
    {modSensAssign(1), "Assignable Mod 2 Sens Assign", "M2SAssgn", Rule::Choice, kModSensSourceChoices, Scale::None, Format::ModSensSourceNames, 0.0f},
    {modSensAssign(2), "Assignable Mod 3 Sens Assign", "M3SAssgn", Rule::Choice, kModSensSourceChoices, Scale::None, Format::ModSensSourceNames, 0.0f},
    {modSensAssign(3), "Assignable Mod 4 Sens Assign", "M4SAssgn", Rule::Choice, kModSensSourceChoices, Scale::None, Format::ModSensSourceNames, 0.0f},
    {modSensAssign(4), "Assignable Mod 5 Sens Assign", "M5SAssgn", Rule::Choice, kModSensSourceChoices, Scale::None, Format::ModSensSourceNames, 0.0f},
    {modSensAssign(5), "Assignable Mod 6 Sens Assign", "M6SAssgn", Rule::Choice, kModSensSourceChoices, Scale::None, Format::ModSensSourceNames, 0.0f},
    {modSensAssign(6), "Assignable Mod 7 Sens Assign", "M7SAssgn", Rule::Choice, kModSensSourceChoices, Scale::None, Format::ModSensSourceNames, 0.0f},
    {modSensAssign(7), "Assignable Mod 8 Sens Assign", "M8SAssgn", Rule::Choice, kModSensSourceChoices, Scale::None, Format::ModSensSourceNames, 0.0f},
    {ModDestination1, "Assignable Mod 1 Destination", "M1 Dest", Rule::Choice, kModDestinationChoices, Scale::None, Format::ModDestinationNames, 0.0f},
    {modDestination(1), "Assignable Mod 2 Destination", "M2 Dest", Rule::Choice, kModDestinationChoices, Scale::None, Format::ModDestinationNames, 0.0f},
    {modDestination(2), "Assignable Mod 3 Destination", "M3 Dest", Rule::Choice, kModDestinationChoices, Scale::None, Format::ModDestinationNames, 0.0f},
    {modDestination(3), "Assignable Mod 4 Destination", "M4 Dest", Rule::Choice, kModDestinationChoices, Scale::None, Format::ModDestinationNames, 0.0f},
    {modDestination(4), "Assignable Mod 5 Destination", "M5 Dest", Rule::Choice, kModDestinationChoices, Scale::None, Format::ModDestinationNames, 0.0f},
    {modDestination(5), "Assignable Mod 6 Destination", "M6 Dest", Rule::Choice, kModDestinationChoices, Scale::None, Format::ModDestinationNames, 0.0f},
    {modDestination(6), "Assignable Mod 7 Destination", "M7 Dest", Rule::Choice, kModDestinationChoices, Scale::None, Format::ModDestinationNames, 0.0f},
    {modDestination(7), "Assignable Mod 8 Destination", "M8 Dest", Rule::Choice, kModDestinationChoices, Scale::None, Format::ModDestinationNames, 0.0f},
    {MasterTune, "Master Tune", "Tune", Rule::Scaled, 0, Scale::Bipolar, Format::TuneCent, 0.5f},
    {PitchBendRange, "Pitch Bend Range", "BendRng", Rule::Choice, 25, Scale::None, Format::BendRangeNames, 0.1f},
    {MidiChannel, "MIDI Input Channel", "MIDI Ch", Rule::Choice, 17, Scale::None, Format::MidiChannelNames, 0.0f},
    {FirstReserved, "(reserved)", "-", Rule::Reserved, 0, Scale::None, Format::Reserved, 0.0f},
    {reserved(1), "(reserved)", "-", Rule::Reserved, 0, Scale::None, Format::Reserved, 0.0f},
    {reserved(2), "(reserved)", "-", Rule::Reserved, 0, Scale::None, Format::Reserved, 0.0f},
    {reserved(3), "(reserved)", "-", Rule::Reserved, 0, Scale::None, Format::Reserved, 0.0f},
    {reserved(4), "(reserved)", "-", Rule::Reserved, 0, Scale::None, Format::Reserved, 0.0f},
    {reserved(5), "(reserved)", "-", Rule::Reserved, 0, Scale::None, Format::Reserved, 0.0f},
    {reserved(6), "(reserved)", "-", Rule::Reserved, 0, Scale::None, Format::Reserved, 0.0f},
    {reserved(7), "(reserved)", "-", Rule::Reserved, 0, Scale::None, Format::Reserved, 0.0f},
    {reserved(8), "(reserved)", "-", Rule::Reserved, 0, Scale::None, Format::Reserved, 0.0f},
    {reserved(9), "(reserved)", "-", Rule::Reserved, 0, Scale::None, Format::Reserved, 0.0f},
    {reserved(10), "(reserved)", "-", Rule::Reserved, 0, Scale::None, Format::Reserved, 0.0f},
    {reserved(11), "(reserved)", "-", Rule::Reserved, 0, Scale::None, Format::Reserved, 0.0f},
    {reserved(12), "(reserved)", "-", Rule::Reserved, 0, Scale::None, Format::Reserved, 0.0f},
    {reserved(13), "(reserved)", "-", Rule::Reserved, 0, Scale::None, Format::Reserved, 0.0f},
    {reserved(14), "(reserved)", "-", Rule::Reserved, 0, Scale::None, Format::Reserved, 0.0f},
    {reserved(15), "(reserved)", "-", Rule::Reserved, 0, Scale::None, Format::Reserved, 0.0f},
    {reserved(16), "(reserved)", "-", Rule::Reserved, 0, Scale::None, Format::Reserved, 0.0f},
    {reserved(17), "(reserved)", "-", Rule::Reserved, 0, Scale::None, Format::Reserved, 0.0f},
    {MapControl1, "Controller Map 1: Control", "CMap01", Rule::Choice, kMapControlChoices, Scale::None, Format::ControllerNames, kNoControllerDefault},
    {mapControl(1), "Controller Map 2: Control", "CMap02", Rule::Choice, kMapControlChoices, Scale::None, Format::ControllerNames, kNoControllerDefault},
    {mapControl(2), "Controller Map 3: Control", "CMap03", Rule::Choice, kMapControlChoices, Scale::None, Format::ControllerNames, kNoControllerDefault},
    {mapControl(3), "Controller Map 4: Control", "CMap04", Rule::Choice, kMapControlChoices, Scale::None, Format::ControllerNames, kNoControllerDefault},
    {mapControl(4), "Controller Map 5: Control", "CMap05", Rule::Choice, kMapControlChoices, Scale::None, Format::ControllerNames, kNoControllerDefault},
    {mapControl(5), "Controller Map 6: Control", "CMap06", Rule::Choice, kMapControlChoices, Scale::None, Format::ControllerNames, kNoControllerDefault},
    {mapControl(6), "Controller Map 7: Control", "CMap07", Rule::Choice, kMapControlChoices, Scale::None, Format::ControllerNames, kNoControllerDefault},
    {mapControl(7), "Controller Map 8: Control", "CMap08", Rule::Choice, kMapControlChoices, Scale::None, Format::ControllerNames, kNoControllerDefault},
    {mapControl(8), "Controller Map 9: Control", "CMap09", Rule::Choice, kMapControlChoices, Scale::None, Format::ControllerNames, kNoControllerDefault},
    {mapControl(9), "Controller Map 10: Control", "CMap10", Rule::Choice, kMapControlChoices, Scale::None, Format::ControllerNames, kNoControllerDefault},
    {mapControl(10), "Controller Map 11: Control", "CMap11", Rule::Choice, kMapControlChoices, Scale::None, Format::ControllerNames, kNoControllerDefault},
    {mapControl(11), "Controller Map 12: Control", "CMap12", Rule::Choice, kMapControlChoices, Scale::None, Format::ControllerNames, kNoControllerDefault},
    {mapControl(12), "Controller Map 13: Control", "CMap13", Rule::Choice, kMapControlChoices, Scale::None, Format::ControllerNames, kNoControllerDefault},
    {mapControl(13), "Controller Map 14: Control", "CMap14", Rule::Choice, kMapControlChoices, Scale::None, Format::ControllerNames, kNoControllerDefault},
    {mapControl(14), "Controller Map 15: Control", "CMap15", Rule::Choice, kMapControlChoices, Scale::None, Format::ControllerNames, kNoControllerDefault},
    {mapControl(15), "Controller Map 16: Control", "CMap16", Rule::Choice, kMapControlChoices, Scale::None, Format::ControllerNames, kNoControllerDefault},
    {MapParameter1, "Controller Map 1: Parameter", "PMap01", Rule::Choice, kMapParameterChoices, Scale::None, Format::MappedParameter, kNoParameterDefault},
    {mapParameter(1), "Controller Map 2: Parameter", "PMap02", Rule::Choice, kMapParameterChoices, Scale::None, Format::MappedParameter, kNoParameterDefault},
    {mapParameter(2), "Controller Map 3: Parameter", "PMap03", Rule::Choice, kMapParameterChoices, Scale::None, Format::MappedParameter, kNoParameterDefault},
    {mapParameter(3), "Controller Map 4: Parameter", "PMap04", Rule::Choice, kMapParameterChoices, Scale::None, Format::MappedParameter, kNoParameterDefault},
    {mapParameter(4), "Controller Map 5: Parameter", "PMap05", Rule::Choice, kMapParameterChoices, Scale::None, Format::MappedParameter, kNoParameterDefault},
    {mapParameter(5), "Controller Map 6: Parameter", "PMap06", Rule::Choice, kMapParameterChoices, Scale::None, Format::MappedParameter, kNoParameterDefault},
    {mapParameter(6), "Controller Map 7: Parameter", "PMap07", Rule::Choice, kMapParameterChoices, Scale::None, Format::MappedParameter, kNoParameterDefault},
    {mapParameter(7), "Controller Map 8: Parameter", "PMap08", Rule::Choice, kMapParameterChoices, Scale::None, Format::MappedParameter, kNoParameterDefault},
    {mapParameter(8), "Controller Map 9: Parameter", "PMap09", Rule::Choice, kMapParameterChoices, Scale::None, Format::MappedParameter, kNoParameterDefault},
    {mapParameter(9), "Controller Map 10: Parameter", "PMap10", Rule::Choice, kMapParameterChoices, Scale::None, Format::MappedParameter, kNoParameterDefault},
    {mapParameter(10), "Controller Map 11: Parameter", "PMap11", Rule::Choice, kMapParameterChoices, Scale::None, Format::MappedParameter, kNoParameterDefault},
    {mapParameter(11), "Controller Map 12: Parameter", "PMap12", Rule::Choice, kMapParameterChoices, Scale::None, Format::MappedParameter, kNoParameterDefault},
    {mapParameter(12), "Controller Map 13: Parameter", "PMap13", Rule::Choice, kMapParameterChoices, Scale::None, Format::MappedParameter, kNoParameterDefault},
    {mapParameter(13), "Controller Map 14: Parameter", "PMap14", Rule::Choice, kMapParameterChoices, Scale::None, Format::MappedParameter, kNoParameterDefault},
    {mapParameter(14), "Controller Map 15: Parameter", "PMap15", Rule::Choice, kMapParameterChoices, Scale::None, Format::MappedParameter, kNoParameterDefault},
    {mapParameter(15), "Controller Map 16: Parameter", "PMap16", Rule::Choice, kMapParameterChoices, Scale::None, Format::MappedParameter, kNoParameterDefault},
};
// clang-format on

constexpr const Description& describe(Id id) { return kDescriptions[id]; }

// The option count every parameter shown by format shares; 0 when the
// parameters disagree or none uses it.
constexpr int32_t choicesOf(Format format) {
    // Zero serves both as "no count found yet" and as the answer for formats without options.
    // UnitPercent, whose rows all have a count of 0, therefore gives 0 just as an unused format
    // does.
    int32_t choices = 0;
    // Walks all the rows, since parameters with the same format need not be neighbours: the two
    // rows with WaveformNames stand one oscillator section apart.
    for (const Description& d : kDescriptions) {
        if (d.format != format) continue;
        // The first non-zero count found is the one that later rows have to match. With
        // WaveformNames the second row repeats 12 and the search goes on; a 16 followed by a 32
        // would end it here with 0.
        if (choices != 0 && d.choices != choices) return 0;
        choices = d.choices;
    }
    // Reached when no two rows contradicted each other, for example with 12 for WaveformNames or
    // 25 for BendRangeNames.
    return choices;
}

namespace detail {

// Guards the indexing in describe(), which does no search and would silently hand out another
// parameter's row if the order were wrong.
constexpr bool rowsFollowTheIds() {
    // Runs to Count and not to the number of rows written. Rows missing at the end are filled with
    // zeros by the language, so their id is 0, which differs from their position and fails the
    // test.
    for (int32_t i = 0; i < Count; ++i) {
        // Swapping the rows of Osc1Sync and Osc1PulseWidth, for instance, fails at the first of
        // the two positions.
        if (kDescriptions[i].id != i) return false;
    }
    return true;
}

// Tests each row against its own rule, and covers the initial values too. It does not look at the
// names or at the format.
constexpr bool rulesAgreeWithCounts() {
    for (const Description& d : kDescriptions) {
        const bool choice = d.rule == Rule::Choice;
        // A Choice needs at least two options and no scale. For the other rules only the count is
        // tested: 2 for a Switch, 0 for AsIs, Scaled and Reserved. A Switch with a count of 0, or
        // a Scaled row with a count left over from a copied line, is refused.
        const bool valid = choice ? d.choices >= 2 && d.scale == Scale::None
                                  : d.choices == (d.rule == Rule::Switch ? 2 : 0);
        // The block is half open: FirstReserved belongs to it, and MapControl1, the first id of
        // the controller map, does not.
        const bool reserved = d.id >= FirstReserved && d.id < MapControl1;
        // The comparison works in both directions. A real parameter placed inside the block fails,
        // and so does a Reserved rule outside it, so giving a reserved place a use means moving
        // the border of the block as well.
        if (!valid || reserved != (d.rule == Rule::Reserved)) return false;
        // Written as a negated range test so that a NaN fails too: both comparisons are false for
        // it, whereas asking for "below 0 or above 1" would let it through. The bounds themselves
        // are allowed, and many rows start at exactly 0 or 1.
        if (!(d.initValue >= 0.0f && d.initValue <= 1.0f)) return false;
    }
    return true;
}

}  // namespace detail

// Evaluated wherever the header is included, so a misplaced row cannot reach a running plug-in.
// Every use of describe() depends on it, including the option counts used in program conversion.
static_assert(detail::rowsFollowTheIds(), "row i describes parameter i");
// Carries no message, so a failure names only the function. Look then at the row edited last for
// its count, its scale, its place in the reserved block and its initial value.
static_assert(detail::rulesAgreeWithCounts());

}  // namespace Param
