// Feeds arbitrary bytes to the three preset file readers, and then to the
// plug-in's own load commands. Nothing may crash, read out of bounds or
// convert a float out of range (the build's sanitizers). A rejected file
// must leave the reader's output and the whole plug-in untouched and show
// the reader's reason. An accepted one must hold only valid names and
// values that the writers turn back into a file the reader gives back
// unchanged, and once applied must be what the plug-in holds, every
// parameter finite and in 0..1.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "fuzz/FuzzedPlugin.h"
#include "platform/files/ByteSource.h"
#include "plugin/PresetFileFormat.h"
#include "plugin/PresetFileLoader.h"
#include "plugin/PresetFileMessages.h"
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

// Program 131 of the second bank: a bank load replaces bank B and the
// messages carry its letter.
constexpr int32_t kStartProgram = 130;

FuzzedPlugin& fuzzedPlugin() {
    static FuzzedPlugin plugin(kStartProgram);
    return plugin;
}

// The conversion the plug-in itself uses, onto its own value scales.
const Ver1ProgramConverter& converter() {
    static const Ver1ProgramConverter instance(fuzzedPlugin().displaySet());
    return instance;
}

// What the readers accepted from the current input, for comparison with
// what the plug-in then holds.
LoadedPreset& readResult() {
    static const auto preset = std::make_unique<LoadedPreset>();
    return *preset;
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

bool sameBytes(const ProgramRecord& a, const ProgramRecord& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void checkProgram(const ProgramRecord& program) {
    check(isValidProgramName(program.name));
    check(valuesInUnitRange(program.value, ProgramRecord::kValueCount));
}

// ---- the readers on the bytes in memory ----------------------------------------

PresetReadStatus fuzzProgram(const uint8_t* data, std::size_t size) {
    ProgramRecord& out = readResult().program;
    std::memset(&out, 0xA5, sizeof out);
    const ProgramRecord before = out;
    MemoryByteSource source(data, size);
    const PresetReadStatus status = readProgramFile(source, converter(), out);
    if (status != PresetReadStatus::loaded) {
        check(sameBytes(out, before));
        return status;
    }
    checkProgram(out);
    const std::vector<uint8_t> written = encodeProgramFile(out);
    check(written.size() == kProgramFileSize);
    ProgramRecord again;
    MemoryByteSource reread(written.data(), written.size());
    check(readProgramFile(reread, converter(), again) == PresetReadStatus::loaded);
    check(sameProgram(again, out));
    return status;
}

PresetReadStatus fuzzControllerMap(const uint8_t* data, std::size_t size) {
    float* out = readResult().controllerMap;
    std::memset(out, 0x5A, sizeof readResult().controllerMap);
    uint8_t before[sizeof readResult().controllerMap];
    std::memcpy(before, out, sizeof before);
    MemoryByteSource source(data, size);
    const PresetReadStatus status = readControllerMapFile(source, out);
    if (status != PresetReadStatus::loaded) {
        check(std::memcmp(out, before, sizeof before) == 0);
        return status;
    }
    check(valuesInUnitRange(out, kControllerMapValueCount));
    const std::vector<uint8_t> written = encodeControllerMapFile(out);
    check(written.size() == kControllerMapFileSize);
    float again[kControllerMapValueCount];
    MemoryByteSource reread(written.data(), written.size());
    check(readControllerMapFile(reread, again) == PresetReadStatus::loaded);
    for (int i = 0; i < kControllerMapValueCount; ++i) {
        check(again[i] == out[i]);
    }
    return status;
}

PresetReadStatus fuzzBank(const uint8_t* data, std::size_t size, ProgramRecord* out) {
    static const auto before = std::make_unique<ProgramRecord[]>(kBankProgramCount);
    static const auto again = std::make_unique<ProgramRecord[]>(kBankProgramCount);
    const std::size_t bytes = kBankProgramCount * sizeof(ProgramRecord);
    std::memset(out, 0x3C, bytes);
    std::memcpy(before.get(), out, bytes);
    MemoryByteSource source(data, size);
    const PresetReadStatus status = readBankFile(source, converter(), out);
    if (status != PresetReadStatus::loaded) {
        check(std::memcmp(out, before.get(), bytes) == 0);
        return status;
    }
    for (uint32_t i = 0; i < kBankProgramCount; ++i) {
        checkProgram(out[i]);
    }
    const std::vector<uint8_t> written = encodeBankFile(out);
    check(written.size() == kBankFileSize);
    MemoryByteSource reread(written.data(), written.size());
    check(readBankFile(reread, converter(), again.get()) == PresetReadStatus::loaded);
    for (uint32_t i = 0; i < kBankProgramCount; ++i) {
        check(sameProgram(again[i], out[i]));
    }
    return status;
}

// A short input with a bank header, its body repeated to a whole bank's
// length of its major: mutations of one record reach the checks of every
// record even before the corpus holds whole banks.
void fuzzTiledBank(const uint8_t* data, std::size_t size) {
    // Other headers are refused before any record is read; the plain run
    // covers them.
    if (size <= sizeof(FileHeader) ||
        std::memcmp(data, kBankFileMagic, FileHeader::kMagicSize) != 0) {
        return;
    }
    static std::vector<uint8_t> tiled;
    static const auto out = std::make_unique<ProgramRecord[]>(kBankProgramCount);
    FileHeader header;
    std::memcpy(&header, data, sizeof header);
    const bool ver1 = majorVersion(bigEndianWord(header.version)) == kVer1MajorVersion;
    tiled.assign(ver1 ? kVer1BankFileSize : kBankFileSize, 0);
    if (size >= tiled.size()) {
        return;  // already whole: the plain run reads it
    }
    std::memcpy(tiled.data(), data, sizeof header);
    const uint8_t* body = data + sizeof header;
    const std::size_t bodySize = size - sizeof header;
    for (std::size_t at = sizeof header; at < tiled.size(); at += bodySize) {
        std::memcpy(tiled.data() + at, body, std::min(bodySize, tiled.size() - at));
    }
    fuzzBank(tiled.data(), tiled.size(), out.get());
}

// ---- the same bytes through the plug-in's load commands -----------------------

bool parametersInUnitRange(FuzzedPlugin& plugin) {
    for (int32_t i = 0; i < kParameterCount; ++i) {
        const float value = plugin.getParameter(i);
        if (!(std::isfinite(value) && value >= 0.0f && value <= 1.0f)) {
            return false;
        }
    }
    return true;
}

bool sameState(const FuzzedPlugin::State& a, const FuzzedPlugin::State& b) {
    return std::memcmp(a.parameterBits, b.parameterBits, sizeof a.parameterBits) == 0 &&
           sameBytes(a.currentProgram, b.currentProgram) &&
           std::memcmp(a.bank, b.bank, sizeof a.bank) == 0 && a.program == b.program;
}

// What the plug-in holds after a successful load of kind: exactly what the
// reader gave, in the parameters the host reads as well.
void checkApplied(FuzzedPlugin& plugin, PresetFileKind kind) {
    const LoadedPreset& read = readResult();
    const FuzzedPlugin::State& start = plugin.startState();
    switch (kind) {
        case PresetFileKind::program:
            check(sameBytes(plugin.currentProgram(), read.program));
            check(std::memcmp(plugin.bankInForce(), start.bank, sizeof start.bank) == 0);
            break;
        case PresetFileKind::bank:
            check(std::memcmp(plugin.bankInForce(), read.bank, sizeof read.bank) == 0);
            check(sameBytes(plugin.currentProgram(), read.bank[kStartProgram % kBankProgramCount]));
            break;
        case PresetFileKind::controllerMap:
            check(std::memcmp(plugin.controllerMap(), read.controllerMap,
                              sizeof read.controllerMap) == 0);
            check(sameBytes(plugin.currentProgram(), start.currentProgram));
            break;
    }
    for (int32_t i = 0; i < ProgramRecord::kValueCount; ++i) {
        check(plugin.getParameter(i) == plugin.currentProgram().value[i]);
    }
    for (int32_t i = 0; i < kControllerMapValueCount; ++i) {
        check(plugin.getParameter(kFirstControlSlotParameter + i) == plugin.controllerMap()[i]);
    }
}

void fuzzLoadCommand(PresetFileKind kind, PresetReadStatus readerStatus, const uint8_t* data,
                     std::size_t size) {
    FuzzedPlugin& plugin = fuzzedPlugin();
    plugin.load(kind, data, size);
    const char* failure = readFailureText(readerStatus);
    if (readerStatus == PresetReadStatus::loaded) {
        check(plugin.lastStatusSecondLine().empty());
        char loaded[kPresetMessageSize];
        check(plugin.lastStatusFirstLine() == formatLoadedText(loaded, kind, kStartProgram));
        check(parametersInUnitRange(plugin));
        checkApplied(plugin, kind);
        return;
    }
    check(plugin.lastStatusFirstLine() == kFileErrorText);
    check(failure != nullptr && plugin.lastStatusSecondLine() == failure);
    static const auto now = std::make_unique<FuzzedPlugin::State>();
    plugin.capture(*now);
    check(sameState(*now, plugin.startState()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const PresetReadStatus program = fuzzProgram(data, size);
    const PresetReadStatus map = fuzzControllerMap(data, size);
    const PresetReadStatus bank = fuzzBank(data, size, readResult().bank);
    fuzzTiledBank(data, size);
    fuzzLoadCommand(PresetFileKind::program, program, data, size);
    fuzzLoadCommand(PresetFileKind::controllerMap, map, data, size);
    fuzzLoadCommand(PresetFileKind::bank, bank, data, size);
    return 0;
}
