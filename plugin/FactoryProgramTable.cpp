#include "plugin/FactoryProgramTable.h"

#include <array>
#include <iterator>

#include "resources/programs/FactoryProgramDesigns.h"

namespace {

// The neutral values of parameters 0..143, by index.
constexpr float kInitValues[] = {
    // 0..11 OSC1
    0.125f,
    0.0f,
    0.5f,
    0.495f,
    0.5f,
    0.5f,
    0.0f,
    0.5f,
    0.0f,
    0.0f,
    0.5f,
    0.0f,
    // 12..23 OSC2
    0.125f,
    0.0f,
    0.5f,
    0.5f,
    0.5f,
    0.5f,
    0.0f,
    0.5f,
    0.0f,
    0.0f,
    0.5f,
    0.0f,
    // 24..28 mixer and noise
    0.5f,
    0.0f,
    0.0f,
    0.0f,
    0.0f,
    // 29..41 filter
    1.0f,
    0.09375f,
    0.5f,
    0.5f,
    1.0f,
    0.0f,
    0.5f,
    0.03125f,
    0.5f,
    0.0f,
    0.03125f,
    0.5f,
    0.0f,
    // 42..44 amplifier
    0.125f,
    0.5f,
    0.0f,
    // 45..50 ENV1
    0.0f,
    0.5f,
    0.5f,
    0.5f,
    0.5f,
    0.0f,
    // 51..56 ENV2
    0.0f,
    0.5f,
    0.5f,
    0.5f,
    0.5f,
    0.023438f,
    // 57..60 LFO1
    0.023438f,
    0.0625f,
    0.5f,
    0.023438f,
    // 61..64 LFO2
    0.023438f,
    0.0625f,
    0.5f,
    0.0f,
    // 65..76 effect
    1.0f,
    0.0f,
    0.0f,
    0.385f,
    0.0f,
    0.5f,
    0.25f,
    0.0f,
    0.0f,
    1.0f,
    0.5f,
    0.0f,
    // 77..82 voices, unison, legato, voice detune, portamento, output volume
    0.117188f,
    0.0f,
    0.0f,
    0.03f,
    0.0f,
    0.595f,
    // 83..90 route depths
    0.5f,
    0.5f,
    0.5f,
    0.5f,
    0.5f,
    0.5f,
    0.5f,
    0.5f,
    // 91..122 route sens, sources, sens assigns, destinations
    0.0f,
    0.0f,
    0.0f,
    0.0f,
    0.0f,
    0.0f,
    0.0f,
    0.0f,
    0.0f,
    0.0f,
    0.0f,
    0.0f,
    0.0f,
    0.0f,
    0.0f,
    0.0f,
    0.0f,
    0.0f,
    0.0f,
    0.0f,
    0.0f,
    0.0f,
    0.0f,
    0.0f,
    0.0f,
    0.0f,
    0.0f,
    0.0f,
    0.0f,
    0.0f,
    0.0f,
    0.0f,
    // 123..125 master tune, pitch bend range, MIDI channel
    0.5f,
    0.1f,
    0.0f,
    // 126..143 reserved
    0.0f,
    0.0f,
    0.0f,
    0.0f,
    0.0f,
    0.0f,
    0.0f,
    0.0f,
    0.0f,
    0.0f,
    0.0f,
    0.0f,
    0.0f,
    0.0f,
    0.0f,
    0.0f,
    0.0f,
    0.0f,
};
static_assert(std::size(kInitValues) == ProgramRecord::kValueCount);

constexpr ProgramRecord makeRecord(const char* name) {
    ProgramRecord record{};
    for (int i = 0; i < ProgramRecord::kMaxNameLength && name[i] != '\0'; ++i) {
        record.name[i] = name[i];
    }
    for (int i = 0; i < ProgramRecord::kValueCount; ++i) {
        record.value[i] = kInitValues[i];
    }
    return record;
}

// Entries 0..63 are the designed programs, entry 64 the neutral one.
using RecordArray = std::array<ProgramRecord, FactoryProgramTable::kDesignedCount + 1>;

// The designed programs are the neutral record with the values of their
// text entries (compiled at build time) written over it.
RecordArray makeTable() {
    RecordArray table{};
    for (int n = 0; n < FactoryProgramTable::kDesignedCount; ++n) {
        const DesignedProgram& design = kDesignedPrograms[n];
        table[n] = makeRecord(design.name);
        for (int i = 0; i < design.valueCount; ++i) {
            table[n].value[design.values[i].parameter] = design.values[i].value;
        }
    }
    table[FactoryProgramTable::kDesignedCount] = makeRecord("InitProg");
    return table;
}

// Built on first use, so no other static data depends on the order in which
// the library's objects are initialised.
const RecordArray& table() {
    static const RecordArray records = makeTable();
    return records;
}

}  // namespace

const ProgramRecord& FactoryProgramTable::program(int number) {
    if (number < 0 || number >= kProgramCount) {
        number = 0;
    }
    return number < kDesignedCount ? table()[number] : table()[kDesignedCount];
}

const ProgramRecord& FactoryProgramTable::initProgram() { return table()[kDesignedCount]; }
