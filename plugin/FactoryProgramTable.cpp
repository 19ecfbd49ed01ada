#include "plugin/FactoryProgramTable.h"

#include <array>
#include <iterator>

#include "plugin/parameters/ParameterDescription.h"

namespace {

constexpr const char* kDesignedNames[FactoryProgramTable::kDesignedCount] = {
    "Lavender Myst",
    "Blue Dragon",
    "Valhalla",
    "Spiral Nebula",
    "Aurora",
    "Warm Pulse Strings",
    "PWM Vivrato Strings",
    "Slow Sync Strings",
    "HP Sweeping Strings",
    "Harmonium",
    "Saw Unison Lead",
    "PWM Sync Lead",
    "Phat Lead",
    "V-Analog Lead",
    "Brass Solo",
    "Percussive Organ",
    "Perc Bright Organ 1",
    "Purple Hammond",
    "Noisy Attack Organ",
    "Polyphonic Pianika",
    "Hard FM Piano",
    "Mild E.Piano",
    "Warm Percussive Piano",
    "BP Percussive Clav",
    "Harpsichord",
    "Warm PWM Guitar",
    "Bright PWM Pluck",
    "Leslie Vibe",
    "Thumb Piano",
    "Chime",
    "Synth Brass",
    "Bright Octave Saw",
    "BubbleBrass",
    "Ethno Voice",
    "Husky Wind",
    "5th Brass",
    "Spacy Horn",
    "7th Orbit",
    "Warp Sixteen",
    "Clock-work",
    "Groovy House Bass",
    "303 Hardcore",
    "Reso Vel Bass",
    "Dirty Driven Bass",
    "FM Bass",
    "Fat Rubber Bass",
    "Sync Bass",
    "Fat Square",
    "Attackless Subbass",
    "Bass Drum Base",
    "House BD",
    "Noizy BD",
    "Noisy Snare",
    "Pseudoreal Tom",
    "Noiz Clap",
    "Closed Synhat",
    "Open Synhat",
    "Velo Tabla",
    "Ethnic Drum",
    "Katana Hit",
    "Magnetosphere",
    "Chaotic Conversation",
    "Quasar 3C 273",
    "Infinity",
};

// One designed value that differs from the neutral record.
struct ValueChange {
    int program;
    int parameter;
    float value;
};

// The designed sounds' values, as far as they are designed yet: every other
// value of programs 0..63 is the neutral one.
constexpr ValueChange kDesignedValues[] = {
    // "Saw Unison Lead": two middle-quality saws in unison on 4 voices, detuned
    // and gliding, the mod wheel (route 1) on the filter frequency.
    {10, 0, 0.625f},       // OSC1 Waveform: Sawtooth (Middle Quality)
    {10, 12, 0.625f},      // OSC2 Waveform: Sawtooth (Middle Quality)
    {10, 78, 1.0f},        // Unison
    {10, 77, 0.054688f},   // Number of Voices: 4
    {10, 80, 0.265f},      // Voice Detune
    {10, 81, 0.265f},      // Portamento
    {10, 99, 0.01087f},    // Assignable Mod 1 Source: controller 1
    {10, 115, 0.442308f},  // Assignable Mod 1 Destination: Filter Frequency
    // "303 Hardcore": one gliding legato voice through the 18 dB lowpass.
    {41, 78, 1.0f},       // Unison
    {41, 79, 1.0f},       // Legato
    {41, 77, 0.007812f},  // Number of Voices: 1
    {41, 81, 0.265f},     // Portamento
    {41, 30, 0.15625f},   // Filter Type: Lowpass 18dB/Oct
};

constexpr ProgramRecord makeRecord(const char* name) {
    ProgramRecord record{};
    for (int i = 0; i < ProgramRecord::kMaxNameLength && name[i] != '\0'; ++i) {
        record.name[i] = name[i];
    }
    for (int i = 0; i < ProgramRecord::kValueCount; ++i) {
        record.value[i] = Param::kDescriptions[i].initValue;
    }
    return record;
}

// Entries 0..63 are the designed programs, entry 64 the neutral one.
using RecordArray = std::array<ProgramRecord, FactoryProgramTable::kDesignedCount + 1>;

constexpr RecordArray makeTable() {
    RecordArray table{};
    for (int n = 0; n < FactoryProgramTable::kDesignedCount; ++n) {
        table[n] = makeRecord(kDesignedNames[n]);
    }
    for (const ValueChange& change : kDesignedValues) {
        table[change.program].value[change.parameter] = change.value;
    }
    table[FactoryProgramTable::kDesignedCount] = makeRecord("InitProg");
    return table;
}

constexpr RecordArray kTable = makeTable();

}  // namespace

const ProgramRecord& FactoryProgramTable::program(int number) {
    if (number < 0 || number >= kProgramCount) {
        number = 0;
    }
    return number < kDesignedCount ? kTable[number] : kTable[kDesignedCount];
}

const ProgramRecord& FactoryProgramTable::initProgram() { return kTable[kDesignedCount]; }
