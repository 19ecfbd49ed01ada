#include "plugin/PresetFileWriters.h"

#include <cstring>

#include "platform/files/AtomicFileWrite.h"
#include "plugin/PresetFileFormat.h"
#include "plugin/parameters/ParameterTable.h"

namespace {

void appendBytes(std::vector<uint8_t>& bytes, const void* data, std::size_t size) {
    const auto* begin = static_cast<const uint8_t*>(data);
    bytes.insert(bytes.end(), begin, begin + size);
}

void appendHeader(std::vector<uint8_t>& bytes, const char* magic, uint32_t count) {
    FileHeader header;
    // Copies 16 bytes whatever the text length, so magic must point to a full 16-byte array.
    std::memcpy(header.magic, magic, FileHeader::kMagicSize);
    // 2 << 16 is 0x00020000, stored as the bytes 00 02 00 00.
    header.version = bigEndianWord(savedVersionWord(kCurrentMajorVersion));
    header.count = bigEndianWord(count);
    appendBytes(bytes, &header, sizeof header);
}

// count must not exceed 144, the room in the scratch array.
void appendValues(std::vector<uint8_t>& bytes, const float* source, int count) {
    float values[ProgramRecord::kValueCount];
    for (int i = 0; i < count; ++i) {
        // + 0.0f writes a negative zero as a plain zero.
        values[i] = clampNormalized(source[i]) + 0.0f;
    }
    // Must follow the clamping, since swapped floats no longer compare as their real values.
    bigEndianFloatArray(values, static_cast<std::size_t>(count));
    appendBytes(bytes, values, static_cast<std::size_t>(count) * sizeof(float));
}

void appendProgram(std::vector<uint8_t>& bytes, const ProgramRecord& program) {
    char name[ProgramRecord::kNameSize];
    std::memcpy(name, program.name, sizeof name);
    if (!isValidProgramName(name)) {
        // Index 24 is the last of the 25 bytes the check searches, so the cut name passes it. The
        // bytes behind it are still written as they are.
        name[ProgramRecord::kMaxNameLength] = '\0';
    }
    appendBytes(bytes, name, sizeof name);
    appendValues(bytes, program.value, ProgramRecord::kValueCount);
}

bool save(const char* path, const std::vector<uint8_t>& bytes) {
    return writeFileAtomically(path, bytes.data(), bytes.size());
}

}  // namespace

// Keeps the controller map within the scratch array of appendValues.
static_assert(kControllerMapValueCount <= ProgramRecord::kValueCount);

std::vector<uint8_t> encodeProgramFile(const ProgramRecord& program) {
    std::vector<uint8_t> bytes;
    bytes.reserve(kProgramFileSize);
    appendHeader(bytes, kProgramFileMagic, 1);
    appendProgram(bytes, program);
    return bytes;
}

std::vector<uint8_t> encodeBankFile(const ProgramRecord* programs) {
    std::vector<uint8_t> bytes;
    bytes.reserve(kBankFileSize);
    appendHeader(bytes, kBankFileMagic, kBankProgramCount);
    for (uint32_t i = 0; i < kBankProgramCount; ++i) {
        appendProgram(bytes, programs[i]);
    }
    return bytes;
}

std::vector<uint8_t> encodeControllerMapFile(const float* controllerMap) {
    std::vector<uint8_t> bytes;
    bytes.reserve(kControllerMapFileSize);
    appendHeader(bytes, kControllerMapFileMagic, 1);
    appendValues(bytes, controllerMap, kControllerMapValueCount);
    return bytes;
}

bool writeProgramFile(const char* path, const ProgramRecord& program) {
    return save(path, encodeProgramFile(program));
}

bool writeBankFile(const char* path, const ProgramRecord* programs) {
    return save(path, encodeBankFile(programs));
}

bool writeControllerMapFile(const char* path, const float* controllerMap) {
    return save(path, encodeControllerMapFile(controllerMap));
}
