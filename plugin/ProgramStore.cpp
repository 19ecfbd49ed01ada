/*
 * Keeps all programs in one array in which bank b starts at record b * 128, so a bank can be
 * handed out or replaced as one run.
 */
#include "plugin/ProgramStore.h"

#include <cstring>

#include "plugin/FactoryProgramTable.h"

static_assert(ProgramStore::kProgramCount == FactoryProgramTable::kProgramCount &&
              ProgramStore::kBankSize == FactoryProgramTable::kBankSize);

ProgramStore::ProgramStore() : programs(std::make_unique<ProgramRecord[]>(kProgramCount)) {
    restoreFactoryPrograms();
}

const ProgramRecord& ProgramStore::program(int32_t number) const {
    return programs[number >= 0 && number < kProgramCount ? number : 0];
}

// Bank 2 starts at record 256. The pointer leads into the store itself, so a later replaceBank
// shows through it.
const ProgramRecord* ProgramStore::bank(int32_t bankIndex) const {
    return &programs[validBank(bankIndex) * kBankSize];
}

// source must hold 128 records and must not overlap the bank being replaced.
void ProgramStore::replaceBank(int32_t bankIndex, const ProgramRecord* source) {
    std::memcpy(&programs[validBank(bankIndex) * kBankSize], source,
                kBankSize * sizeof(ProgramRecord));
}

void ProgramStore::restoreFactoryPrograms() {
    for (int32_t n = 0; n < kProgramCount; ++n) {
        programs[n] = FactoryProgramTable::program(n);
    }
}
