#pragma once

#include <cstdint>

// The program numbering the host, the program store, the factory table, the
// bank files and the messages share: banks A to D of 128 programs, program n
// being number n % 128 + 1 of bank n / 128.
namespace ProgramBanks {

constexpr int32_t kBankSize = 128;
constexpr int32_t kBankCount = 4;
constexpr int32_t kProgramCount = kBankCount * kBankSize;

}  // namespace ProgramBanks
