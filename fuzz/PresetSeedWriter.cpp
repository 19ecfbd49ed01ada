// Writes the fuzzer's seeds into a folder: one valid file of every kind and
// form at full size, with varied names and values. The current forms come
// from the plug-in's own writers; the version-1 forms, which the plug-in
// only reads, are laid out here from the same format description.
// Usage: preset_seed_writer <folder>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "plugin/FactoryProgramTable.h"
#include "plugin/PresetFileFormat.h"
#include "plugin/PresetFileWriters.h"
#include "plugin/parameters/ParameterTable.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A fixed sequence, so that every run starts from the same seeds.
class ValueSequence {
public:
    // The start value alone fixes the whole sequence, so the order of the calls decides which
    // record gets which value.
    explicit ValueSequence(uint32_t start) : state(start) {}

    // Mostly spread over 0..1, with the ends and the middles of choices
    // mixed in.
    float next() {
        state = state * 1664525u + 1013904223u;
        // The low eight bits of the state are dropped, because in a generator that wraps at a
        // power of two they repeat after short periods.
        const uint32_t pick = state >> 8;
        switch (pick % 8) {
            case 0:
                return 0.0f;
            case 1:
                return 1.0f;
            case 2:
                // A pick of 26 lands here, as 26 % 8 is 2, and yields the normalized value of
                // index 26 % 12 = 2 among 12 choices.
                return indexToNormalized(static_cast<int32_t>(pick % 12), 12);
            default:
                // Dividing by 65535 rather than 65536 lets sixteen set bits reach exactly 1.
                return static_cast<float>(pick & 0xFFFF) / 65535.0f;
        }
    }

private:
    uint32_t state;
};

// Names of every length up to 24 characters, and one empty.
void fillName(char* field, int number, const char* prefix) {
    std::memset(field, 0, ProgramRecord::kNameSize);
    std::string name = std::string(prefix) + " " + std::to_string(number);
    // The number alone sets the length: with a limit of 24, number 24 gives a full name, 25 an
    // empty one and 3 just "See" from the prefix "Seed".
    const std::size_t length =
        static_cast<std::size_t>(number % (ProgramRecord::kMaxNameLength + 1));
    // Number 10 with the prefix "Seed" starts as seven characters and is padded to "Seed 10HIJ". A
    // name already long enough skips the loop and is cut by the resize.
    while (name.size() < length) {
        name += static_cast<char>('A' + name.size() % 26);
    }
    name.resize(length);
    std::memcpy(field, name.data(), name.size());
}

ProgramRecord variedProgram(int number, ValueSequence& values) {
    ProgramRecord program;
    fillName(program.name, number, "Seed");
    for (float& value : program.value) {
        value = values.next();
    }
    return program;
}

// The header is appended as raw bytes, so both words must be big-endian before the copy. magic
// needs kMagicSize readable bytes, as no terminator is looked for.
void appendHeader(Bytes& bytes, const char* magic, uint32_t major, uint32_t count) {
    FileHeader header;
    std::memcpy(header.magic, magic, FileHeader::kMagicSize);
    header.version = bigEndianWord(savedVersionWord(major));
    header.count = bigEndianWord(count);
    const auto* begin = reinterpret_cast<const uint8_t*>(&header);
    bytes.insert(bytes.end(), begin, begin + sizeof header);
}

void appendVer1Program(Bytes& bytes, int number, ValueSequence& values) {
    Ver1ProgramRecord record;
    fillName(record.name, number, "Ver1");
    for (float& value : record.value) {
        value = values.next();
    }
    // The swap belongs after the last value is drawn and before the record's bytes are copied, or
    // the file would hold floats in host order.
    bigEndianFloatArray(record.value, Ver1ProgramRecord::kValueCount);
    std::memset(record.spare, 0xE7, sizeof record.spare);  // not read
    const auto* begin = reinterpret_cast<const uint8_t*>(&record);
    bytes.insert(bytes.end(), begin, begin + sizeof record);
}

Bytes ver1File(const char* magic, uint32_t count, ValueSequence& values) {
    Bytes bytes;
    appendHeader(bytes, magic, kVer1MajorVersion, count);
    for (uint32_t i = 0; i < count; ++i) {
        appendVer1Program(bytes, static_cast<int>(i) + 1, values);
    }
    return bytes;
}

bool save(const std::string& folder, const char* name, const Bytes& bytes) {
    const std::string path = folder + "/" + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        std::perror(path.c_str());
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose stands first so that the file is closed even after a short write. Its own result
    // counts too, since buffered bytes may reach the disk only here.
    return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    // One sequence feeds everything below, so an added, removed or moved draw changes the seeds
    // that come after it.
    ValueSequence values(0x51u);

    const auto bank = std::make_unique<ProgramRecord[]>(kBankProgramCount);
    for (uint32_t i = 0; i < kBankProgramCount; ++i) {
        bank[i] = variedProgram(static_cast<int>(i) + 1, values);
    }
    const auto factoryBank = std::make_unique<ProgramRecord[]>(kBankProgramCount);
    for (uint32_t i = 0; i < kBankProgramCount; ++i) {
        factoryBank[i] = FactoryProgramTable::program(static_cast<int>(i));
    }
    float controllerMap[kControllerMapValueCount];
    for (float& value : controllerMap) {
        value = values.next();
    }

    // &= does not short-circuit: after a failed save the remaining files are still written, and
    // the exit status becomes 1.
    bool ok = true;
    ok &= save(folder, "program-2.prog", encodeProgramFile(variedProgram(24, values)));
    // Factory programs are counted from 0, as in the loop above, so this is the second one.
    ok &=
        save(folder, "program-2-factory.prog", encodeProgramFile(FactoryProgramTable::program(1)));
    ok &= save(folder, "program-1.prg", ver1File(kProgramFileMagic, 1, values));
    ok &= save(folder, "ctlmap-2.cmap", encodeControllerMapFile(controllerMap));
    ok &= save(folder, "bank-2.bank", encodeBankFile(bank.get()));
    ok &= save(folder, "bank-2-factory.bank", encodeBankFile(factoryBank.get()));
    ok &= save(folder, "bank-1.bnk", ver1File(kBankFileMagic, kBankProgramCount, values));
    return ok ? 0 : 1;
}
