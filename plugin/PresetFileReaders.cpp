/*
 * Reads the preset file kinds from a byte source and checks them before anything reaches the
 * caller. Each reader goes through the same stages: header, major version, records into local
 * storage, then one copy to the destination. A failure at any stage returns early, so the caller's
 * data is either replaced completely or left untouched.
 */
#include "plugin/PresetFileReaders.h"

#include <cstring>
#include <memory>

#include "platform/files/ByteSource.h"
#include "plugin/Ver1ProgramConverter.h"

namespace {

// Reads the header and checks magic and count ("Invalid format") before
// the major ("Unknown file ver."); the major is returned through major.
PresetReadStatus readHeader(ByteSource& file, const char* magic, uint32_t count, uint32_t& major) {
    FileHeader header;
    if (!file.readExact(&header, sizeof header)) {
        return PresetReadStatus::cannotLoad;
    }
    // Both words need converting before use: a count of 128 is stored as 00 00 00 80 and would
    // read as 0x80000000 on a little-endian machine.
    header.version = bigEndianWord(header.version);
    header.count = bigEndianWord(header.count);
    if (std::memcmp(header.magic, magic, FileHeader::kMagicSize) != 0 || header.count != count) {
        return PresetReadStatus::invalidFormat;
    }
    // Whether the major is supported is left to the caller, as the kinds accept different ones.
    major = majorVersion(header.version);
    return PresetReadStatus::loaded;
}

bool isProgramMajor(uint32_t major) {
    return major == kCurrentMajorVersion || major == kVer1MajorVersion;
}

bool readProgramRecordV2(ByteSource& file, ProgramRecord& record) {
    if (!file.readExact(&record, sizeof record)) {
        return false;
    }
    // Has to come before the range check. An unswapped 1.0 reads as 0x0000803F on a little-endian
    // machine, a tiny positive number that would pass unnoticed.
    bigEndianFloatArray(record.value, ProgramRecord::kValueCount);
    return isValidProgramName(record.name) &&
           valuesInUnitRange(record.value, ProgramRecord::kValueCount);
}

// Checks the record in its earlier form, so the converter only sees a terminated name and values
// in 0..1.
bool readProgramRecordV1(ByteSource& file, const Ver1ProgramConverter& converter,
                         ProgramRecord& record) {
    Ver1ProgramRecord earlier;
    if (!file.readExact(&earlier, sizeof earlier)) {
        return false;
    }
    bigEndianFloatArray(earlier.value, Ver1ProgramRecord::kValueCount);
    if (!isValidProgramName(earlier.name) ||
        !valuesInUnitRange(earlier.value, Ver1ProgramRecord::kValueCount)) {
        return false;
    }
    converter.convert(earlier, record);
    return true;
}

bool readProgramRecord(ByteSource& file, uint32_t major, const Ver1ProgramConverter& converter,
                       ProgramRecord& record) {
    // Anything but the current major is read as version 1, so callers must have passed
    // isProgramMajor first. The choice also sets how many bytes are consumed: 608 or 320 per
    // record.
    return major == kCurrentMajorVersion ? readProgramRecordV2(file, record)
                                         : readProgramRecordV1(file, converter, record);
}

}  // namespace

PresetReadStatus readProgramFile(ByteSource& file, const Ver1ProgramConverter& converter,
                                 ProgramRecord& program) {
    uint32_t major = 0;
    const PresetReadStatus header = readHeader(file, kProgramFileMagic, 1, major);
    if (header != PresetReadStatus::loaded) {
        return header;
    }
    if (!isProgramMajor(major)) {
        return PresetReadStatus::unknownVersion;
    }
    // A local copy, because a record that fails its checks has already been overwritten by then.
    ProgramRecord record;
    if (!readProgramRecord(file, major, converter, record)) {
        return PresetReadStatus::cannotLoad;
    }
    program = record;
    return PresetReadStatus::loaded;
}

// programs must have room for kBankProgramCount records.
PresetReadStatus readBankFile(ByteSource& file, const Ver1ProgramConverter& converter,
                              ProgramRecord* programs) {
    uint32_t major = 0;
    const PresetReadStatus header = readHeader(file, kBankFileMagic, kBankProgramCount, major);
    if (header != PresetReadStatus::loaded) {
        return header;
    }
    if (!isProgramMajor(major)) {
        return PresetReadStatus::unknownVersion;
    }
    // 77 KB: on the heap, not on the caller's stack.
    const auto records = std::make_unique<ProgramRecord[]>(kBankProgramCount);
    // One bad record rejects the whole bank, even when those before it were good.
    for (uint32_t i = 0; i < kBankProgramCount; ++i) {
        if (!readProgramRecord(file, major, converter, records[i])) {
            return PresetReadStatus::cannotLoad;
        }
    }
    std::memcpy(programs, records.get(), kBankProgramCount * sizeof(ProgramRecord));
    return PresetReadStatus::loaded;
}

PresetReadStatus readControllerMapFile(ByteSource& file, float* controllerMap) {
    uint32_t major = 0;
    // The count is 1 although 32 values follow: the whole map is one record.
    const PresetReadStatus header = readHeader(file, kControllerMapFileMagic, 1, major);
    if (header != PresetReadStatus::loaded) {
        return header;
    }
    // Controller maps have no version 1 form, so isProgramMajor would accept too much here.
    if (major != kCurrentMajorVersion) {
        return PresetReadStatus::unknownVersion;
    }
    float values[kControllerMapValueCount];
    if (!file.readExact(values, sizeof values)) {
        return PresetReadStatus::cannotLoad;
    }
    bigEndianFloatArray(values, kControllerMapValueCount);
    if (!valuesInUnitRange(values, kControllerMapValueCount)) {
        return PresetReadStatus::cannotLoad;
    }
    std::memcpy(controllerMap, values, sizeof values);
    return PresetReadStatus::loaded;
}
