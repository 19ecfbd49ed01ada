#include "plugin/parameters/ParameterTable.h"

namespace {

// Long name and short name of each parameter, by index. The texts are the
// program's own, misspellings included.
struct ParameterNames {
    const char* longName;
    const char* shortName;
};

constexpr ParameterNames kNames[kParameterCount] = {
    {"OSC1 Waveform", "Wave1"},                    // 0
    {"OSC1 Sync", "Sync1"},                        // 1
    {"OSC1 Pulse Width", "PW1"},                   // 2
    {"OSC1 Pitch", "Pitch1"},                      // 3
    {"OSC1 Detune", "Detune1"},                    // 4
    {"OSC1 Key Follow", "KeyF1"},                  // 5
    {"OSC1 Mod A Connection", "CN1A"},             // 6
    {"OSC1 Mod A Depth", "Mod1A"},                 // 7
    {"OSC1 Mod A Velocity Sens", "SensA"},         // 8
    {"OSC1 Mod B Connection", "CN1B"},             // 9
    {"OSC1 Mod B Depth", "Mod1B"},                 // 10
    {"OSC1 Mod B Velocity Sens", "Sens1B"},        // 11
    {"OSC2 Waveform", "Wave2"},                    // 12
    {"OSC2 FM Depth", "FM2"},                      // 13
    {"OSC2 Pulse Width", "PW2"},                   // 14
    {"OSC2 Pitch", "Pitch2"},                      // 15
    {"OSC2 Detune", "Detune2"},                    // 16
    {"OSC2 Key Follow", "KeyF2"},                  // 17
    {"OSC2 Mod A Connection", "CN2A"},             // 18
    {"OSC2 Mod A Depth", "Mod2A"},                 // 19
    {"OSC2 Mod A Velocity Sens", "Sens2A"},        // 20
    {"OSC2 Mod B Connection", "CN2B"},             // 21
    {"OSC2 Mod B Depth", "Mod2B"},                 // 22
    {"OSC2 Mod B Velocity Sens", "Sens2B"},        // 23
    {"Mixer OSC1 Level", "MixOSC1"},               // 24
    {"Mixer OSC2 Level", "MixOSC2"},               // 25
    {"Mixer RingMod(1x2) Level", "MixRing"},       // 26
    {"Mixer Noise Level", "MixNoise"},             // 27
    {"Noise Color", "NzColor"},                    // 28
    {"Filter On/Bypass", "F.OnOff"},               // 29
    {"Filter Type", "F.Type"},                     // 30
    {"Filter Saturation Level", "F.Sat"},          // 31
    {"Filter Saturation Curve", "F.Curve"},        // 32
    {"Filter Cutoff Frequency", "F.Freq"},         // 33
    {"Filter Resonance", "F.Res"},                 // 34
    {"Filter Key Follow", "F.KeyF"},               // 35
    {"Filter Mod A Connection", "F.CNA"},          // 36
    {"Filter Mod A Depth", "F.ModA"},              // 37
    {"Filter Mod A Velocity Sens", "F.SensA"},     // 38
    {"Filter Mod B Connection", "F.CNB"},          // 39
    {"Filter Mod B Depth", "F.ModB"},              // 40
    {"Filter Mod B Velocity Sens", "F.SensB"},     // 41
    {"Amplifier Mod Connection", "Amp CN"},        // 42
    {"Amplifier LFO Depth", "Amp LFO"},            // 43
    {"Amplifier Velocity Sens", "Amp Sens"},       // 44
    {"ENV1 Attack Time", "ENV1A"},                 // 45
    {"ENV1 Attack Curve", "ENV1CA"},               // 46
    {"ENV1 Decay Time", "ENV1D"},                  // 47
    {"ENV1 Decay Curve", "ENV1CD"},                // 48
    {"ENV1 Sustain Level", "ENV1S"},               // 49
    {"ENV1 Release Time", "ENV1R"},                // 50
    {"ENV2 Attack Time", "ENV2A"},                 // 51
    {"ENV2 Attack Curve", "ENV2CA"},               // 52
    {"ENV2 Decay Time", "ENV2D"},                  // 53
    {"ENV2 Decay Curve", "ENV2CD"},                // 54
    {"ENV2 Sustain Level", "ENV2S"},               // 55
    {"ENV2 Release Time", "ENV2R"},                // 56
    {"LFO1 Waveform", "LFO1Wave"},                 // 57
    {"LFO1 Mode", "LFO1Mode"},                     // 58
    {"LFO1 Speed", "LFO1Spd"},                     // 59
    {"LFO1 Phase", "LFO1Ph"},                      // 60
    {"LFO2 Waveform", "LFO2Wave"},                 // 61
    {"LFO2 Mode", "LFO2Mode"},                     // 62
    {"LFO2 Speed", "LFO2Spd"},                     // 63
    {"LFO2 Phase", "LFO2Ph"},                      // 64
    {"Effect On/Bypass", "EffOnOff"},              // 65
    {"Delay Time Tempo Sync", "EffTempo"},         // 66
    {"Effect Mix Level", "EffMix"},                // 67
    {"Effect Delay Time", "EffDelay"},             // 68
    {"Effect L/R Diffusion", "EffDiff"},           // 69
    {"Effect Delay Feedback", "EffFB"},            // 70
    {"Effect Feedback Connection", "EffFBCN"},     // 71
    {"Effect Overdrive", "EffDrive"},              // 72
    {"Effect Low Cut Filter", "EffLoCut"},         // 73
    {"Effect High Cut Filter", "EffHiCut"},        // 74
    {"Effect Mod Speed", "EffSpeed"},              // 75
    {"Effect Mod Depth", "EffDepth"},              // 76
    {"Number of Voices", "Voices"},                // 77
    {"Unison", "Unison"},                          // 78
    {"Legato", "Legato"},                          // 79
    {"Voice Detune", "V.Detune"},                  // 80
    {"Portamento", "Port."},                       // 81
    {"Output Voulme", "Voulme"},                   // 82
    {"Assignable Mod 1 Depth", "M1 Depth"},        // 83
    {"Assignable Mod 2 Depth", "M2 Depth"},        // 84
    {"Assignable Mod 3 Depth", "M3 Depth"},        // 85
    {"Assignable Mod 4 Depth", "M4 Depth"},        // 86
    {"Assignable Mod 5 Depth", "M5 Depth"},        // 87
    {"Assignable Mod 6 Depth", "M6 Depth"},        // 88
    {"Assignable Mod 7 Depth", "M7 Depth"},        // 89
    {"Assignable Mod 8 Depth", "M8 Depth"},        // 90
    {"Assignable Mod 1 Sens", "M1 Sens"},          // 91
    {"Assignable Mod 2 Sens", "M2 Sens"},          // 92
    {"Assignable Mod 3 Sens", "M3 Sens"},          // 93
    {"Assignable Mod 4 Sens", "M4 Sens"},          // 94
    {"Assignable Mod 5 Sens", "M5 Sens"},          // 95
    {"Assignable Mod 6 Sens", "M6 Sens"},          // 96
    {"Assignable Mod 7 Sens", "M7 Sens"},          // 97
    {"Assignable Mod 8 Sens", "M8 Sens"},          // 98
    {"Assignable Mod 1 Source", "M1 Src"},         // 99
    {"Assignable Mod 2 Source", "M2 Src"},         // 100
    {"Assignable Mod 3 Source", "M3 Src"},         // 101
    {"Assignable Mod 4 Source", "M4 Src"},         // 102
    {"Assignable Mod 5 Source", "M5 Src"},         // 103
    {"Assignable Mod 6 Source", "M6 Src"},         // 104
    {"Assignable Mod 7 Source", "M7 Src"},         // 105
    {"Assignable Mod 8 Source", "M8 Src"},         // 106
    {"Assignable Mod 1 Sens Assign", "M1SAssgn"},  // 107
    {"Assignable Mod 2 Sens Assign", "M2SAssgn"},  // 108
    {"Assignable Mod 3 Sens Assign", "M3SAssgn"},  // 109
    {"Assignable Mod 4 Sens Assign", "M4SAssgn"},  // 110
    {"Assignable Mod 5 Sens Assign", "M5SAssgn"},  // 111
    {"Assignable Mod 6 Sens Assign", "M6SAssgn"},  // 112
    {"Assignable Mod 7 Sens Assign", "M7SAssgn"},  // 113
    {"Assignable Mod 8 Sens Assign", "M8SAssgn"},  // 114
    {"Assignable Mod 1 Destination", "M1 Dest"},   // 115
    {"Assignable Mod 2 Destination", "M2 Dest"},   // 116
    {"Assignable Mod 3 Destination", "M3 Dest"},   // 117
    {"Assignable Mod 4 Destination", "M4 Dest"},   // 118
    {"Assignable Mod 5 Destination", "M5 Dest"},   // 119
    {"Assignable Mod 6 Destination", "M6 Dest"},   // 120
    {"Assignable Mod 7 Destination", "M7 Dest"},   // 121
    {"Assignable Mod 8 Destination", "M8 Dest"},   // 122
    {"Master Tune", "Tune"},                       // 123
    {"Pitch Bend Range", "BendRng"},               // 124
    {"MIDI Input Channel", "MIDI Ch"},             // 125
    {"(reserved)", "-"},                           // 126
    {"(reserved)", "-"},                           // 127
    {"(reserved)", "-"},                           // 128
    {"(reserved)", "-"},                           // 129
    {"(reserved)", "-"},                           // 130
    {"(reserved)", "-"},                           // 131
    {"(reserved)", "-"},                           // 132
    {"(reserved)", "-"},                           // 133
    {"(reserved)", "-"},                           // 134
    {"(reserved)", "-"},                           // 135
    {"(reserved)", "-"},                           // 136
    {"(reserved)", "-"},                           // 137
    {"(reserved)", "-"},                           // 138
    {"(reserved)", "-"},                           // 139
    {"(reserved)", "-"},                           // 140
    {"(reserved)", "-"},                           // 141
    {"(reserved)", "-"},                           // 142
    {"(reserved)", "-"},                           // 143
    {"Controller Map 1: Control", "CMap01"},       // 144
    {"Controller Map 2: Control", "CMap02"},       // 145
    {"Controller Map 3: Control", "CMap03"},       // 146
    {"Controller Map 4: Control", "CMap04"},       // 147
    {"Controller Map 5: Control", "CMap05"},       // 148
    {"Controller Map 6: Control", "CMap06"},       // 149
    {"Controller Map 7: Control", "CMap07"},       // 150
    {"Controller Map 8: Control", "CMap08"},       // 151
    {"Controller Map 9: Control", "CMap09"},       // 152
    {"Controller Map 10: Control", "CMap10"},      // 153
    {"Controller Map 11: Control", "CMap11"},      // 154
    {"Controller Map 12: Control", "CMap12"},      // 155
    {"Controller Map 13: Control", "CMap13"},      // 156
    {"Controller Map 14: Control", "CMap14"},      // 157
    {"Controller Map 15: Control", "CMap15"},      // 158
    {"Controller Map 16: Control", "CMap16"},      // 159
    {"Controller Map 1: Parameter", "PMap01"},     // 160
    {"Controller Map 2: Parameter", "PMap02"},     // 161
    {"Controller Map 3: Parameter", "PMap03"},     // 162
    {"Controller Map 4: Parameter", "PMap04"},     // 163
    {"Controller Map 5: Parameter", "PMap05"},     // 164
    {"Controller Map 6: Parameter", "PMap06"},     // 165
    {"Controller Map 7: Parameter", "PMap07"},     // 166
    {"Controller Map 8: Parameter", "PMap08"},     // 167
    {"Controller Map 9: Parameter", "PMap09"},     // 168
    {"Controller Map 10: Parameter", "PMap10"},    // 169
    {"Controller Map 11: Parameter", "PMap11"},    // 170
    {"Controller Map 12: Parameter", "PMap12"},    // 171
    {"Controller Map 13: Parameter", "PMap13"},    // 172
    {"Controller Map 14: Parameter", "PMap14"},    // 173
    {"Controller Map 15: Parameter", "PMap15"},    // 174
    {"Controller Map 16: Parameter", "PMap16"},    // 175
};

}  // namespace

const char* getParameterLongName(int32_t index) {
    return isParameterIndex(index) ? kNames[index].longName : "";
}

const char* getParameterShortName(int32_t index) {
    return isParameterIndex(index) ? kNames[index].shortName : "";
}

float clampNormalized(float value) {
    if (!(value > 0.0f)) return 0.0f;  // negative values, -0 and NaN
    return value > 1.0f ? 1.0f : value;
}

int32_t quantize(float value, int32_t count) {
    if (count <= 1) return 0;
    const double scaled = static_cast<double>(count) * static_cast<double>(value);
    // Checked before the conversion, so that no NaN, infinity or huge value
    // is ever turned into an integer.
    if (!(scaled >= 1.0)) return 0;
    if (scaled >= static_cast<double>(count - 1)) return count - 1;
    return static_cast<int32_t>(scaled);
}

float indexToNormalized(int32_t index, int32_t count) {
    return static_cast<float>((static_cast<double>(index) + 0.5) / static_cast<double>(count));
}
