#pragma once

#include "plugin/ProgramBanks.h"
#include "plugin/ProgramRecord.h"

// The 512 built-in programs, banks A to D of 128, read-only. Program n is
// number n % 128 + 1 of bank n / 128. Programs 0..63 are the designed sounds;
// 64..511 are the same neutral "InitProg" record.
class FactoryProgramTable {
public:
    static constexpr int kProgramCount = ProgramBanks::kProgramCount;
    static constexpr int kBankSize = ProgramBanks::kBankSize;
    static constexpr int kDesignedCount = 64;

    // Program n for 0 <= n < 512; any other number gives program 0, so a
    // caller can never read outside the table.
    static const ProgramRecord& program(int number);
    // The neutral record every undesigned program holds.
    static const ProgramRecord& initProgram();
};
