#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "plugin/ProgramBanks.h"
#include "plugin/ProgramRecord.h"

// The three preset file formats: a 24-byte header, then records. Every
// multi-byte number is big-endian (the header words and each IEEE 754
// single-precision float).

enum class PresetFileKind : int32_t {
    program = 0,
    bank = 1,
    controllerMap = 2,
};

struct FileHeader {
    static constexpr std::size_t kMagicSize = 16;

    char magic[kMagicSize];  // 15 characters and a NUL, compared over all 16 bytes
    uint32_t version;        // major in the high 16 bits; only the major is checked
    uint32_t count;          // number of records that follow
};
static_assert(sizeof(FileHeader) == 24, "a file header is 24 bytes");

// The magic of each kind, with its terminating NUL (16 bytes).
inline constexpr char kProgramFileMagic[FileHeader::kMagicSize] = "Quorvel program";
inline constexpr char kBankFileMagic[FileHeader::kMagicSize] = "Quorvel bank   ";
inline constexpr char kControllerMapFileMagic[FileHeader::kMagicSize] = "Quorvel ctl.map";

inline constexpr uint32_t kCurrentMajorVersion = 2;
inline constexpr uint32_t kVer1MajorVersion = 1;
inline constexpr uint32_t kBankProgramCount = 128;
static_assert(kBankProgramCount == ProgramBanks::kBankSize, "a bank file holds one bank");
inline constexpr int kControllerMapValueCount = 32;

inline constexpr uint32_t majorVersion(uint32_t version) { return version >> 16; }
// What a save writes: the major and a minor of 0.
inline constexpr uint32_t savedVersionWord(uint32_t major) { return major << 16; }

// A program of the earlier parameter set as stored in major-1 files: a name,
// 70 values and 8 bytes that nothing reads.
struct Ver1ProgramRecord {
    static constexpr int kValueCount = 70;

    char name[ProgramRecord::kNameSize];
    float value[kValueCount];
    uint8_t spare[8];
};
static_assert(sizeof(Ver1ProgramRecord) == 320, "a version-1 program record is 320 bytes");

// File sizes of the fixed-size formats.
inline constexpr std::size_t kProgramFileSize = sizeof(FileHeader) + sizeof(ProgramRecord);
inline constexpr std::size_t kVer1ProgramFileSize = sizeof(FileHeader) + sizeof(Ver1ProgramRecord);
inline constexpr std::size_t kControllerMapFileSize =
    sizeof(FileHeader) + kControllerMapValueCount * sizeof(float);
inline constexpr std::size_t kBankFileSize =
    sizeof(FileHeader) + kBankProgramCount * sizeof(ProgramRecord);
inline constexpr std::size_t kVer1BankFileSize =
    sizeof(FileHeader) + kBankProgramCount * sizeof(Ver1ProgramRecord);
static_assert(kProgramFileSize == 632 && kVer1ProgramFileSize == 344 &&
              kControllerMapFileSize == 152);

// ---- byte order ---------------------------------------------------------------

// Reverses the four bytes of a word.
inline constexpr uint32_t swapBytes32(uint32_t word) {
    return (word >> 24) | ((word >> 8) & 0x0000FF00u) | ((word << 8) & 0x00FF0000u) | (word << 24);
}

// Reverses the four bytes of a float (bit pattern kept, NaNs included).
inline float swapFloat(float value) {
    return std::bit_cast<float>(swapBytes32(std::bit_cast<uint32_t>(value)));
}

inline void swapFloatArray(float* values, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        values[i] = swapFloat(values[i]);
    }
}

// Between the files' big-endian order and the machine's: a swap on a
// little-endian machine, nothing on a big-endian one. Each is its own inverse.
inline constexpr uint32_t bigEndianWord(uint32_t word) {
    if constexpr (std::endian::native == std::endian::little) {
        return swapBytes32(word);
    } else {
        return word;
    }
}

inline void bigEndianFloatArray(float* values, std::size_t count) {
    if constexpr (std::endian::native == std::endian::little) {
        swapFloatArray(values, count);
    }
}

// ---- record checks ------------------------------------------------------------

// A name is valid when a NUL lies within its first 25 bytes (at most 24
// characters).
inline bool isValidProgramName(const char* name) {
    return std::memchr(name, '\0', ProgramRecord::kMaxNameLength + 1) != nullptr;
}

// Every value v with 0 <= v <= 1; a value that is not a number fails.
inline bool valuesInUnitRange(const float* values, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (!(values[i] >= 0.0f && values[i] <= 1.0f)) {
            return false;
        }
    }
    return true;
}
