#include "plugin/FactoryProgramTable.h"

#include <array>

#include "plugin/parameters/ParameterDescription.h"
#include "resources/programs/FactoryProgramDesigns.h"

namespace {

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
