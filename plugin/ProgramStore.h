#pragma once

#include <cstdint>
#include <memory>

#include "plugin/ProgramBanks.h"
#include "plugin/ProgramRecord.h"

// The 512 programs the plug-in selects from, banks A to D of 128. It starts
// as a copy of the read-only factory table and stays equal to it until a
// bank file replaces the 128 programs of one bank.
class ProgramStore {
public:
    static constexpr int32_t kProgramCount = ProgramBanks::kProgramCount;
    static constexpr int32_t kBankSize = ProgramBanks::kBankSize;
    static constexpr int32_t kBankCount = ProgramBanks::kBankCount;

    ProgramStore();
    ProgramStore(const ProgramStore&) = delete;
    ProgramStore& operator=(const ProgramStore&) = delete;

    // Program n for 0 <= n < 512; any other number gives program 0.
    const ProgramRecord& program(int32_t number) const;

    // The 128 programs of bank b (0 = A .. 3 = D; others give bank A).
    const ProgramRecord* bank(int32_t bankIndex) const;
    void replaceBank(int32_t bankIndex, const ProgramRecord* programs);

    // Every program back to its factory record.
    void restoreFactoryPrograms();

    static int32_t bankOf(int32_t number) {
        return number >= 0 && number < kProgramCount ? number / kBankSize : 0;
    }

private:
    static int32_t validBank(int32_t bankIndex) {
        return bankIndex >= 0 && bankIndex < kBankCount ? bankIndex : 0;
    }

    // On the heap: 311 KB would weigh on any object that holds the store.
    std::unique_ptr<ProgramRecord[]> programs;
};
