// Feeds arbitrary bytes to the three preset file readers. Nothing may crash,
// read out of bounds or convert a float out of range (the build's
// sanitizers), a rejected file must leave the output untouched, and an
// accepted one must hold only valid names and values that the writers turn
// back into a file the reader gives back unchanged.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/framework/ValueScale.h"
#include "platform/files/ByteSource.h"
#include "plugin/PresetFileFormat.h"
#include "plugin/PresetFileReaders.h"
#include "plugin/PresetFileWriters.h"
#include "plugin/Ver1ProgramConverter.h"

namespace {

// Stops the run with the broken rule's line; libFuzzer keeps the input.
#define check(condition) checkAt((condition), #condition, __LINE__)

void checkAt(bool condition, const char* text, int line) {
    if (!condition) {
        std::fprintf(stderr, "PresetReaderFuzzer.cpp:%d: broken rule: %s\n", line, text);
        std::abort();
    }
}

const Ver1ProgramConverter& converter() {
    // The plug-in's current scales, with the same ranges.
    static const ExponentialScale saturation(0.1f, 4.0f);
    static const LinearScale cutoffNote(24.0f, 152.0f);
    static const ExponentialScale attack(0.002f, 20.0f);
    static const ExponentialScale decay(0.004f, 40.0f);
    static const ExponentialScale lfoRate(0.02f, 50.0f);
    static const ExponentialScale delayTime(0.001f, 1.0f);
    static const ExponentialScale overdrive(0.01f, 10.0f);
    static const ExponentialScale cutFrequency(20.0f, 22000.0f);
    static const Ver1ProgramConverter instance(
        Ver1ProgramConverter::TargetScales{&saturation, &cutoffNote, &attack, &decay, &lfoRate,
                                           &delayTime, &overdrive, &cutFrequency});
    return instance;
}

// The same name bytes and the same values (a negative zero is written as a
// plain zero).
bool sameProgram(const ProgramRecord& a, const ProgramRecord& b) {
    if (std::memcmp(a.name, b.name, sizeof a.name) != 0) {
        return false;
    }
    for (int i = 0; i < ProgramRecord::kValueCount; ++i) {
        if (!(a.value[i] == b.value[i])) {
            return false;
        }
    }
    return true;
}

void checkProgram(const ProgramRecord& program) {
    check(isValidProgramName(program.name));
    check(valuesInUnitRange(program.value, ProgramRecord::kValueCount));
}

void fuzzProgram(const uint8_t* data, std::size_t size) {
    ProgramRecord out;
    std::memset(&out, 0xA5, sizeof out);
    const ProgramRecord before = out;
    MemoryByteSource source(data, size);
    if (readProgramFile(source, converter(), out) != PresetReadStatus::loaded) {
        check(std::memcmp(&out, &before, sizeof out) == 0);
        return;
    }
    checkProgram(out);
    const std::vector<uint8_t> written = encodeProgramFile(out);
    check(written.size() == kProgramFileSize);
    ProgramRecord again;
    MemoryByteSource reread(written.data(), written.size());
    check(readProgramFile(reread, converter(), again) == PresetReadStatus::loaded);
    check(sameProgram(again, out));
}

void fuzzControllerMap(const uint8_t* data, std::size_t size) {
    float out[kControllerMapValueCount];
    std::memset(out, 0x5A, sizeof out);
    uint8_t before[sizeof out];
    std::memcpy(before, out, sizeof out);
    MemoryByteSource source(data, size);
    if (readControllerMapFile(source, out) != PresetReadStatus::loaded) {
        check(std::memcmp(out, before, sizeof out) == 0);
        return;
    }
    check(valuesInUnitRange(out, kControllerMapValueCount));
    const std::vector<uint8_t> written = encodeControllerMapFile(out);
    float again[kControllerMapValueCount];
    MemoryByteSource reread(written.data(), written.size());
    check(readControllerMapFile(reread, again) == PresetReadStatus::loaded);
    for (int i = 0; i < kControllerMapValueCount; ++i) {
        check(again[i] == out[i]);
    }
}

void fuzzBank(const uint8_t* data, std::size_t size) {
    static std::unique_ptr<ProgramRecord[]> out(new ProgramRecord[kBankProgramCount]);
    static std::unique_ptr<ProgramRecord[]> before(new ProgramRecord[kBankProgramCount]);
    static std::unique_ptr<ProgramRecord[]> again(new ProgramRecord[kBankProgramCount]);
    const std::size_t bytes = kBankProgramCount * sizeof(ProgramRecord);
    std::memset(out.get(), 0x3C, bytes);
    std::memcpy(before.get(), out.get(), bytes);
    MemoryByteSource source(data, size);
    if (readBankFile(source, converter(), out.get()) != PresetReadStatus::loaded) {
        check(std::memcmp(out.get(), before.get(), bytes) == 0);
        return;
    }
    for (uint32_t i = 0; i < kBankProgramCount; ++i) {
        checkProgram(out[i]);
    }
    const std::vector<uint8_t> written = encodeBankFile(out.get());
    MemoryByteSource reread(written.data(), written.size());
    check(readBankFile(reread, converter(), again.get()) == PresetReadStatus::loaded);
    for (uint32_t i = 0; i < kBankProgramCount; ++i) {
        check(sameProgram(again[i], out[i]));
    }
}

// A whole bank is larger than the inputs worth mutating: the input's first
// 24 bytes stay the header and the rest is repeated to a full bank's length,
// so that mutations reach the checks of every record.
void fuzzTiledBank(const uint8_t* data, std::size_t size) {
    // Other headers are refused before any record is read; the plain run
    // above covers them.
    if (size <= sizeof(FileHeader) ||
        std::memcmp(data, kBankFileMagic, FileHeader::kMagicSize) != 0) {
        return;
    }
    static std::vector<uint8_t> tiled(kBankFileSize);
    std::memcpy(tiled.data(), data, sizeof(FileHeader));
    const uint8_t* body = data + sizeof(FileHeader);
    const std::size_t bodySize = size - sizeof(FileHeader);
    for (std::size_t at = sizeof(FileHeader); at < tiled.size(); at += bodySize) {
        std::memcpy(tiled.data() + at, body, std::min(bodySize, tiled.size() - at));
    }
    fuzzBank(tiled.data(), tiled.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzzProgram(data, size);
    fuzzControllerMap(data, size);
    fuzzBank(data, size);
    fuzzTiledBank(data, size);
    return 0;
}
