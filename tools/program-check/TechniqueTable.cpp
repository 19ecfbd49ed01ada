/*
 * Picks the checks that a program's name and number call for, each a word, a description and a
 * test on the program's parameter values. The tests decode those values with the helpers above the
 * table: some become list indices through quantize, modulation slots become codes whose bits hold
 * a source and targets, and matrix routes become Route entries. rulesForProgram runs none of the
 * tests; it hands back pointers into the static tables for its caller to apply.
 */
#include "tools/program-check/TechniqueTable.h"

#include <cmath>

#include "plugin/parameters/ParameterId.h"
#include "plugin/parameters/ParameterTable.h"

namespace {

// These counts and the indices below have to agree with the plug-in's own lists, or a value
// decodes to the wrong entry.
constexpr int kWaveformCount = 12;
constexpr int kPulseShape = 3;  // waveform index / 3: sine, triangle, saw, pulse
constexpr int kOsc1ConnectionCount = 16;
constexpr int kOsc2ConnectionCount = 32;
constexpr int kFilterConnectionCount = 16;
constexpr int kFilterTypeCount = 16;
constexpr int kLfoModeCount = 8;
constexpr int kSourceCount = 138;
constexpr int kSensAssignCount = 137;
constexpr int kDestinationCount = 26;
constexpr int kSourceLfo1 = 130;
constexpr int kSourceLfo2 = 131;
constexpr int kSourceVelocity = 133;
constexpr int kDestinationOsc1PulseWidth = 1;
constexpr int kDestinationOsc2PulseWidth = 4;
constexpr int kDestinationFilterFrequency = 11;
constexpr int kDestinationFilterResonance = 12;

float v(const float* values, Param::Id id) { return values[id]; }
bool on(const float* values, Param::Id id) { return isSwitchOn(v(values, id)); }
// A bipolar-square depth is zero at 0.5.
bool depthSet(const float* values, Param::Id id) { return std::fabs(v(values, id) - 0.5f) > 0.01f; }
int semitones(const float* values, Param::Id id) {
    // The cast drops the fraction towards zero: 0 gives -48, 0.5 gives 0, 0.63 gives 12 and 1
    // gives 48.
    return static_cast<int>(97.0f * v(values, id) - 48.5f);
}

// A matrix route decoded to list indices, where 0 for the source or destination means that none is
// set.
struct Route {
    int source;
    int sensAssign;
    int destination;
};

// The routes that do something: a source, a destination and a depth.
std::vector<Route> activeRoutes(const float* values) {
    std::vector<Route> routes;
    for (int r = 0; r < Param::kRouteCount; ++r) {
        const Route route{quantize(values[Param::modSource(r)], kSourceCount),
                          quantize(values[Param::modSensAssign(r)], kSensAssignCount),
                          quantize(values[Param::modDestination(r)], kDestinationCount)};
        if (route.source != 0 && route.destination != 0 && depthSet(values, Param::modDepth(r))) {
            routes.push_back(route);
        }
    }
    return routes;
}

// A source below 0 accepts any. Otherwise it may stand as the route's source or as its sensAssign,
// since both are compared by the same numbers.
bool routeTo(const float* values, int destination, int source = -1) {
    for (const Route& route : activeRoutes(values)) {
        if (route.destination == destination &&
            (source < 0 || route.source == source || route.sensAssign == source)) {
            return true;
        }
    }
    return false;
}

// An oscillator modulation slot with the given target bit and a depth.
bool oscSlot(const float* values, Param::Id connection, Param::Id depth, int count, int bit,
             bool lfoOnly) {
    // The low two bits of the code are the source, where 2 and 3 count as LFOs; the bits above are
    // targets. With a depth set, code 6 is source 2 on target bit 4 and passes for that bit even
    // with lfoOnly, while code 5 passes only without it.
    const int code = quantize(v(values, connection), count);
    const bool lfo = (code & 3) >= 2;
    return (code & bit) != 0 && depthSet(values, depth) && (!lfoOnly || lfo);
}

bool pulseWidthModulated(const float* values) {
    // Three neighbouring waveform indices share a shape, so 9, 10 and 11 all divide to 3, the
    // pulse.
    const bool pulse1 = quantize(v(values, Param::Osc1Waveform), kWaveformCount) / 3 == kPulseShape;
    const bool pulse2 = quantize(v(values, Param::Osc2Waveform), kWaveformCount) / 3 == kPulseShape;
    const bool slot1 = oscSlot(values, Param::Osc1ModAConnection, Param::Osc1ModADepth,
                               kOsc1ConnectionCount, 8, false) ||
                       oscSlot(values, Param::Osc1ModBConnection, Param::Osc1ModBDepth,
                               kOsc1ConnectionCount, 8, false) ||
                       routeTo(values, kDestinationOsc1PulseWidth);
    const bool slot2 = oscSlot(values, Param::Osc2ModAConnection, Param::Osc2ModADepth,
                               kOsc2ConnectionCount, 8, false) ||
                       oscSlot(values, Param::Osc2ModBConnection, Param::Osc2ModBDepth,
                               kOsc2ConnectionCount, 8, false) ||
                       routeTo(values, kDestinationOsc2PulseWidth);
    // Wave and modulation have to meet on the same oscillator; a pulse on oscillator 1 with only
    // oscillator 2 modulated does not pass.
    return (pulse1 && slot1) || (pulse2 && slot2);
}

// Bit 4 is the pitch target in both oscillators' codes, and the last argument demands an LFO as
// the source.
bool lfoOnPitch(const float* values) {
    return oscSlot(values, Param::Osc1ModAConnection, Param::Osc1ModADepth, kOsc1ConnectionCount, 4,
                   true) ||
           oscSlot(values, Param::Osc1ModBConnection, Param::Osc1ModBDepth, kOsc1ConnectionCount, 4,
                   true) ||
           oscSlot(values, Param::Osc2ModAConnection, Param::Osc2ModADepth, kOsc2ConnectionCount, 4,
                   true) ||
           oscSlot(values, Param::Osc2ModBConnection, Param::Osc2ModBDepth, kOsc2ConnectionCount, 4,
                   true);
}

int filterType(const float* values) {
    return quantize(v(values, Param::FilterType), kFilterTypeCount);
}

bool filterSlotWithVelocity(const float* values, Param::Id connection, Param::Id depth,
                            Param::Id sens, int bit) {
    const int code = quantize(v(values, connection), kFilterConnectionCount);
    return (code & bit) != 0 && depthSet(values, depth) && v(values, sens) > 0.0f;
}

bool lfoOnFilter(const float* values) {
    for (auto [connection, depth] :
         {std::pair{Param::FilterModAConnection, Param::FilterModADepth},
          std::pair{Param::FilterModBConnection, Param::FilterModBDepth}}) {
        // Filter codes are laid out like the oscillator ones: 2 and 3 in the low bits are LFOs,
        // bit 4 is the frequency and bit 8 the resonance.
        const int code = quantize(v(values, connection), kFilterConnectionCount);
        if ((code & 3) >= 2 && (code & 4) != 0 && depthSet(values, depth)) return true;
    }
    return routeTo(values, kDestinationFilterFrequency, kSourceLfo1) ||
           routeTo(values, kDestinationFilterFrequency, kSourceLfo2);
}

bool tempoSyncedLfo(const float* values) {
    // Bit 4 marks the tempo-synced half of the eight modes, 4 to 7.
    const bool lfo1 = (quantize(v(values, Param::Lfo1Mode), kLfoModeCount) & 4) != 0;
    const bool lfo2 = (quantize(v(values, Param::Lfo2Mode), kLfoModeCount) & 4) != 0;
    return lfo1 || lfo2;
}

bool interval(const float* values, std::initializer_list<int> allowed) {
    // The absolute difference lets oscillator 2 lie above or below: pitches of 0 and -12 give 12,
    // an octave.
    const int difference =
        std::abs(semitones(values, Param::Osc2Pitch) - semitones(values, Param::Osc1Pitch));
    for (int semis : allowed) {
        if (difference == semis) return true;
    }
    return false;
}

// A word matches anywhere in a name and with its exact case, and entries do not exclude each
// other. A name with "Reso Velo" would bring both the Velo and the Reso Vel rule, while Phat does
// not contain Fat.
const TechniqueRule kRules[] = {
    {"Sync", "hard sync on (Sync1)", [](const float* x) { return on(x, Param::Osc1Sync); }},
    {"FM", "FM depth above zero (FM2)",
     [](const float* x) { return v(x, Param::Osc2FmDepth) > 0.0f; }},
    {"PWM", "a pulse wave with a pulse-width modulation", pulseWidthModulated},
    {"Unison", "unison on", [](const float* x) { return on(x, Param::Unison); }},
    {"Phat", "unison on with two or more detuned voices",
     [](const float* x) {
         // Index 0 stands for one voice, so 1 and up means at least two; a single voice has
         // nothing to be detuned against.
         return on(x, Param::Unison) && quantize(v(x, Param::VoiceCount), 64) >= 1 &&
                v(x, Param::VoiceDetune) > 0.0f;
     }},
    {"Fat", "unison on with two or more detuned voices",
     [](const float* x) {
         return on(x, Param::Unison) && quantize(v(x, Param::VoiceCount), 64) >= 1 &&
                v(x, Param::VoiceDetune) > 0.0f;
     }},
    {"303", "legato and portamento",
     [](const float* x) { return on(x, Param::Legato) && v(x, Param::Portamento) > 0.0f; }},
    {"HP", "a highpass filter type, filter on",
     [](const float* x) {
         return on(x, Param::FilterOn) && filterType(x) >= 4 && filterType(x) <= 7;
     }},
    {"BP", "a band-pass filter type, filter on",
     [](const float* x) {
         return on(x, Param::FilterOn) && filterType(x) >= 8 && filterType(x) <= 11;
     }},
    {"Sweeping", "an LFO on the filter frequency", lfoOnFilter},
    {"Noisy", "noise in the mixer",
     [](const float* x) { return v(x, Param::MixerNoiseLevel) > 0.0f; }},
    {"Noiz", "noise in the mixer",
     [](const float* x) { return v(x, Param::MixerNoiseLevel) > 0.0f; }},
    {"Snare", "noise in the mixer",
     [](const float* x) { return v(x, Param::MixerNoiseLevel) > 0.0f; }},
    {"Synhat", "noise in the mixer",
     [](const float* x) { return v(x, Param::MixerNoiseLevel) > 0.0f; }},
    {"Clap", "noise in the mixer",
     [](const float* x) { return v(x, Param::MixerNoiseLevel) > 0.0f; }},
    {"Octave", "oscillator 2 an octave or two from oscillator 1",
     [](const float* x) {
         return interval(x, {12, 24});
     }},
    {"5th", "oscillator 2 a fifth (7 or 19 semitones) from oscillator 1",
     [](const float* x) {
         return interval(x, {7, 19});
     }},
    {"7th", "oscillator 2 a seventh (10, 11, 22 or 23 semitones) from oscillator 1",
     [](const float* x) {
         return interval(x, {10, 11, 22, 23});
     }},
    {"Velo", "velocity on a sound-shaping route or slot",
     [](const float* x) {
         // activeRoutes has already dropped routes without depth or destination, so velocity on an
         // idle route does not count.
         for (const Route& route : activeRoutes(x)) {
             if (route.source == kSourceVelocity || route.sensAssign == kSourceVelocity)
                 return true;
         }
         return v(x, Param::FilterModAVelocitySens) > 0.0f ||
                v(x, Param::Osc1ModAVelocitySens) > 0.0f ||
                v(x, Param::Osc2ModAVelocitySens) > 0.0f;
     }},
    {"Reso Vel", "velocity on the filter resonance",
     [](const float* x) {
         return routeTo(x, kDestinationFilterResonance, kSourceVelocity) ||
                filterSlotWithVelocity(x, Param::FilterModAConnection, Param::FilterModADepth,
                                       Param::FilterModAVelocitySens, 8) ||
                filterSlotWithVelocity(x, Param::FilterModBConnection, Param::FilterModBDepth,
                                       Param::FilterModBVelocitySens, 8);
     }},
    {"Vivrato", "an LFO on the oscillator pitch", lfoOnPitch},
    {"Leslie", "an LFO on the amplifier or the pitch",
     [](const float* x) { return depthSet(x, Param::AmpLfoDepth) || lfoOnPitch(x); }},
    {"Driven", "saturation in the filter or overdrive in the effect",
     [](const float* x) {
         // The saturation level passes when it is below 0.5, so 0.3 counts as driven and 0.5 does
         // not.
         return (on(x, Param::FilterOn) && v(x, Param::FilterSaturationLevel) < 0.5f) ||
                v(x, Param::EffectOverdrive) > 0.5f;
     }},
};

const TechniqueRule kRhythmicRule = {
    "(rhythmic)", "a tempo-synced LFO or a tempo-synced delay", [](const float* x) {
        // A synced delay counts only if it can be heard, with the effect on and some of it in the
        // mix.
        return tempoSyncedLfo(x) || (on(x, Param::DelayTempoSync) && on(x, Param::EffectOn) &&
                                     v(x, Param::EffectMix) > 0.0f);
    }};

// These have to match the Rhythmic range in ProgramKinds.cpp, or a program would get the rhythmic
// phrase without this rule, or the reverse.
constexpr int kFirstRhythmic = 37;
constexpr int kLastRhythmic = 39;

}  // namespace

std::vector<const TechniqueRule*> rulesForProgram(int number, const std::string& name) {
    std::vector<const TechniqueRule*> rules;
    // Every matching entry is added, so a name with PWM and 5th gets two rules and a plain name
    // may get none. The pointers stay valid because the tables have static storage.
    for (const TechniqueRule& rule : kRules) {
        if (name.find(rule.word) != std::string::npos) rules.push_back(&rule);
    }
    if (number >= kFirstRhythmic && number <= kLastRhythmic) rules.push_back(&kRhythmicRule);
    return rules;
}
