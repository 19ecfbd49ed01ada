// Preset files: the byte layout, every check of the three readers on files
// made here byte by byte, the writers and their round trips, the version-1
// program conversion, the messages, and the file commands of the plug-in
// with a stand-in dialog and editor.

#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/oscillators/OscillatorTables.h"
#include "platform/files/ByteSource.h"
#include "platform/files/FileDialog.h"
#include "platform/files/ZenityFileDialog.h"
#include "platform/vst2/AEffEditor.h"
#include "plugin/ControllerMapHandler.h"
#include "plugin/FactoryProgramTable.h"
#include "plugin/ParameterDisplaySet.h"
#include "plugin/PresetFileDialogs.h"
#include "plugin/PresetFileFormat.h"
#include "plugin/PresetFileLoader.h"
#include "plugin/PresetFileMessages.h"
#include "plugin/PresetFileReaders.h"
#include "plugin/PresetFileWriters.h"
#include "plugin/ProgramStore.h"
#include "plugin/Ver1ProgramConverter.h"
#include "plugin/parameters/ParameterTable.h"
#include "tests/support/PluginRig.h"
#include "tests/support/StandInDialogs.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Tolerances.h"

namespace {

// ---- helpers ------------------------------------------------------------------

using Bytes = std::vector<uint8_t>;

// Builds a file byte by byte, big-endian, independently of the writers.
class FileBuilder {
public:
    // Appends the bytes as they stand. Like the other builder methods it returns the builder, so a
    // chain of calls reads in the order of the fields in the file.
    FileBuilder& raw(const void* data, std::size_t size) {
        const auto* p = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + size);
        return *this;
    }
    FileBuilder& word(uint32_t w) {
        // Shifts put the highest byte first whatever the byte order of the machine: 0x00020000
        // becomes 00 02 00 00.
        const uint8_t b[4] = {uint8_t(w >> 24), uint8_t(w >> 16), uint8_t(w >> 8), uint8_t(w)};
        return raw(b, 4);
    }
    // bit_cast keeps the exact pattern, so NaN and -0.0 reach the file as the test gave them.
    FileBuilder& value(float v) { return word(std::bit_cast<uint32_t>(v)); }
    // Writes 24 bytes: the magic, a word with the major in its upper half and the minor in its
    // lower, and the count. Major 2 with minor 0x1234 gives 00 02 12 34. magic16 must point to 16
    // readable bytes, as the final NUL or blank is part of the magic.
    FileBuilder& header(const char* magic16, uint32_t major, uint32_t count, uint32_t minor = 0) {
        raw(magic16, 16);
        return word(major << 16 | minor).word(count);
    }
    // A 32-byte name field: the text, then zeros.
    FileBuilder& name(const std::string& text) {
        char field[32] = {};
        // A text of 32 characters fills the field and leaves no NUL, which the name-length cases
        // need; anything longer is cut.
        std::memcpy(field, text.data(), std::min<std::size_t>(text.size(), 32));
        return raw(field, 32);
    }
    FileBuilder& values(const std::vector<float>& vs) {
        for (float v : vs) value(v);
        return *this;
    }
    FileBuilder& zeros(std::size_t n) {
        bytes.insert(bytes.end(), n, 0);
        return *this;
    }
    Bytes bytes;
};

// Value i is the fractional part of offset + 0.37 * i, so an offset of 0 gives 0, 0.37, 0.74 and
// about 0.11. Neighbours differ, so a value read from the wrong place shows, and for offsets from
// 0 up the values stay below 1, where the readers accept them.
std::vector<float> rampValues(int count, float offset = 0.0f) {
    std::vector<float> vs;
    for (int i = 0; i < count; ++i) vs.push_back(std::fmod(offset + i * 0.37f, 1.0f));
    return vs;
}

// With 144 values the file takes 24 + 32 + 576 = 632 bytes. The defaults give an acceptable
// header, and the last three parameters let a test spoil one header field at a time.
Bytes programFileV2(const std::string& name, const std::vector<float>& values, uint32_t major = 2,
                    uint32_t count = 1, const char* magic = kProgramFileMagic) {
    return FileBuilder().header(magic, major, count).name(name).values(values).bytes;
}

// The version-1 form holds 70 values and ends in 8 spare bytes: 24 + 32 + 280 + 8 = 344 bytes.
Bytes programFileV1(const std::string& name, const std::vector<float>& values) {
    return FileBuilder().header(kProgramFileMagic, 1, 1).name(name).values(values).zeros(8).bytes;
}

// The order of the members matters: they are built as declared, and the converter is built from
// the finished set.
struct Scales {
    ParameterDisplaySet set;
    Ver1ProgramConverter converter{set};
};

// The static is built on the first call and then shared, so the reference stays valid for the
// readers and loaders that the tests make from it.
const Ver1ProgramConverter& converter() {
    static Scales scales;
    return scales.converter;
}

// memset reaches every byte of the record, which lets sameBytes compare whole records against the
// pattern.
ProgramRecord filledRecord(uint8_t fill) {
    ProgramRecord r;
    std::memset(&r, fill, sizeof r);
    return r;
}

// Compares bits rather than values, so a NaN equals itself and -0.0 differs from 0.0. Tests use it
// to show that a refused file left its output alone.
bool sameBytes(const ProgramRecord& a, const ProgramRecord& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Runs the reader over bytes in memory, so the rule tests need no file on disk; readMap and
// readBank do the same for their kinds.
PresetReadStatus readProgram(const Bytes& bytes, ProgramRecord& out) {
    MemoryByteSource source(bytes.data(), bytes.size());
    return readProgramFile(source, converter(), out);
}

PresetReadStatus readMap(const Bytes& bytes, float* out) {
    MemoryByteSource source(bytes.data(), bytes.size());
    return readControllerMapFile(source, out);
}

// out must have room for 128 records, since a bank is read as a whole.
PresetReadStatus readBank(const Bytes& bytes, ProgramRecord* out) {
    MemoryByteSource source(bytes.data(), bytes.size());
    return readBankFile(source, converter(), out);
}

// Takes the bytes by value, so the caller's complete file stays whole for further cases. A size
// above the present one would append zeros instead.
Bytes truncated(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

// A NaN fails every ordered comparison, so a check that merely rejects values below 0 or above 1
// would let it pass. The cases built on it guard against that.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
// The smallest float above the limit, so a range check with any tolerance at the top is caught.
const float kAboveOne = std::nextafter(1.0f, 2.0f);  // 1.0000001

// ---- byte order and layout ------------------------------------------------------

TEST(PresetByteOrder, SwapsReverseTheFourBytes) {
    EXPECT_EQ(swapBytes32(0x11223344u), 0x44332211u);
    // 1.0f has the bits 3F 80 00 00, which read 00 00 80 3F once reversed.
    EXPECT_EQ(std::bit_cast<uint32_t>(swapFloat(1.0f)), 0x0000803Fu);
    float values[3] = {1.0f, 0.5f, -2.0f};
    swapFloatArray(values, 3);
    swapFloatArray(values, 3);
    EXPECT_EQ(values[0], 1.0f);
    EXPECT_EQ(values[2], -2.0f);
    // A NaN's bit pattern survives the swap both ways.
    const uint32_t nanBits = 0x7FC01234u;
    EXPECT_EQ(std::bit_cast<uint32_t>(swapFloat(swapFloat(std::bit_cast<float>(nanBits)))),
              nanBits);
}

TEST(PresetWriters, LayOutEveryFieldBigEndian) {
    ProgramRecord program = {};
    std::strcpy(program.name, "Big End");
    // The first and last values pin both ends of the array: value 0 starts at 24 + 32 = 56 and
    // value 143 at 56 + 143 * 4 = 628. Their bytes are not symmetrical, so a wrong byte order
    // shows.
    program.value[0] = 0.125f;  // 3E 00 00 00
    program.value[143] = 1.0f;  // 3F 80 00 00
    const Bytes file = encodeProgramFile(program);
    ASSERT_EQ(file.size(), 632u);
    EXPECT_EQ(0, std::memcmp(file.data(), "Quorvel program\0", 16));
    EXPECT_EQ(Bytes(file.begin() + 16, file.begin() + 24), (Bytes{0, 2, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(0, std::memcmp(file.data() + 24, "Big End\0", 8));
    EXPECT_EQ(Bytes(file.begin() + 56, file.begin() + 60), (Bytes{0x3E, 0, 0, 0}));
    EXPECT_EQ(Bytes(file.begin() + 628, file.end()), (Bytes{0x3F, 0x80, 0, 0}));

    float map[32] = {};
    map[0] = 0.005f;
    map[31] = 0.5f;  // 3F 00 00 00
    const Bytes mapFile = encodeControllerMapFile(map);
    // A map has no name field; its 32 values follow the header directly, 24 + 128 = 152 bytes.
    ASSERT_EQ(mapFile.size(), 152u);
    EXPECT_EQ(0, std::memcmp(mapFile.data(), "Quorvel ctl.map\0", 16));
    EXPECT_EQ(Bytes(mapFile.begin() + 16, mapFile.begin() + 24), (Bytes{0, 2, 0, 0, 0, 0, 0, 1}));
    // 0.005 has no short binary form, so the expected bytes are split out of the float's own bits,
    // highest first.
    const uint32_t first = std::bit_cast<uint32_t>(0.005f);
    EXPECT_EQ(
        Bytes(mapFile.begin() + 24, mapFile.begin() + 28),
        (Bytes{uint8_t(first >> 24), uint8_t(first >> 16), uint8_t(first >> 8), uint8_t(first)}));
    EXPECT_EQ(Bytes(mapFile.end() - 4, mapFile.end()), (Bytes{0x3F, 0, 0, 0}));

    std::vector<ProgramRecord> bank(128, program);
    std::strcpy(bank[127].name, "Last");
    const Bytes bankFile = encodeBankFile(bank.data());
    // Each record takes 32 + 576 = 608 bytes, so the last one starts at 24 + 127 * 608 = 77240,
    // where its name is checked below.
    ASSERT_EQ(bankFile.size(), 24u + 128u * 608u);
    EXPECT_EQ(0, std::memcmp(bankFile.data(), "Quorvel bank   \0", 16));
    EXPECT_EQ(Bytes(bankFile.begin() + 16, bankFile.begin() + 24),
              (Bytes{0, 2, 0, 0, 0, 0, 0, 128}));
    EXPECT_EQ(0, std::memcmp(bankFile.data() + 24 + 127 * 608, "Last\0", 5));
}

// ---- program file reader ------------------------------------------------------------

TEST(ReadProgramFile, AcceptsAValidFileOfMajorTwoWhateverItsMinor) {
    const std::vector<float> values = rampValues(144);
    // The minor is the lower half of the version word. The reader must judge by the upper half
    // alone, so even 0xFFFF may not turn the file away.
    for (uint32_t minor : {0u, 0x1234u, 0xFFFFu}) {
        const Bytes file = FileBuilder()
                               .header(kProgramFileMagic, 2, 1, minor)
                               .name("Loaded One")
                               .values(values)
                               .bytes;
        // Prefilled so that a field the reader skipped could not pass for a loaded one.
        ProgramRecord out = filledRecord(0xAB);
        ASSERT_EQ(readProgram(file, out), PresetReadStatus::loaded) << minor;
        EXPECT_STREQ(out.name, "Loaded One");
        for (int i = 0; i < 144; ++i) EXPECT_EQ(out.value[i], values[i]) << i;
    }
}

TEST(ReadProgramFile, EachRuleOfTheReaderOnItsOwnFile) {
    const std::vector<float> good = rampValues(144);
    // Copies the good values before changing one, so each case breaks a single rule and leaves the
    // others intact.
    auto withValue = [&](int index, float v) {
        std::vector<float> vs = good;
        vs[index] = v;
        return programFileV2("Valued", vs);
    };
    char blankMagic[16];
    std::memcpy(blankMagic, kProgramFileMagic, 16);
    // The changed byte is the 16th, where the NUL belongs. A reader that compared the magic as
    // text up to its end could miss it.
    blankMagic[15] = ' ';
    char otherMagic[16];
    std::memcpy(otherMagic, kProgramFileMagic, 16);
    otherMagic[0] = 'q';
    // Names may use 24 of the 32 bytes in their field, so 24 and 25 characters stand on either
    // side of the limit.
    const std::string name24(24, 'n');
    const std::string name25(25, 'n');
    const Bytes valid = programFileV2("Valid", good);

    struct Case {
        const char* what;
        Bytes file;
        PresetReadStatus expected;
    };
    // The rows also fix the order of the checks. Magic and count come first and give
    // invalidFormat, so a file with major 3 and count 2 is not reported as an unknown version;
    // then comes the major; cut files, bad names and bad values give cannotLoad.
    const std::vector<Case> cases = {
        {"blank instead of the NUL of the magic", programFileV2("x", good, 2, 1, blankMagic),
         PresetReadStatus::invalidFormat},
        {"other magic", programFileV2("x", good, 2, 1, otherMagic),
         PresetReadStatus::invalidFormat},
        {"bank magic", programFileV2("x", good, 2, 1, kBankFileMagic),
         PresetReadStatus::invalidFormat},
        {"count 0", programFileV2("x", good, 2, 0), PresetReadStatus::invalidFormat},
        {"count 2", programFileV2("x", good, 2, 2), PresetReadStatus::invalidFormat},
        {"count 128", programFileV2("x", good, 2, 128), PresetReadStatus::invalidFormat},
        {"wrong count checked before the major", programFileV2("x", good, 3, 2),
         PresetReadStatus::invalidFormat},
        {"major 0", programFileV2("x", good, 0), PresetReadStatus::unknownVersion},
        {"major 3", programFileV2("x", good, 3), PresetReadStatus::unknownVersion},
        {"major 0xFFFF", programFileV2("x", good, 0xFFFF), PresetReadStatus::unknownVersion},
        {"value 17 of exactly 1.0", withValue(17, 1.0f), PresetReadStatus::loaded},
        {"value 17 of 1.0000001", withValue(17, kAboveOne), PresetReadStatus::cannotLoad},
        {"value 0 of exactly 0.0", withValue(0, 0.0f), PresetReadStatus::loaded},
        {"value 0 of -0.0", withValue(0, -0.0f), PresetReadStatus::loaded},
        {"value 0 below zero", withValue(0, -1e-30f), PresetReadStatus::cannotLoad},
        {"value 143 NaN", withValue(143, kNaN), PresetReadStatus::cannotLoad},
        {"value 5 infinite", withValue(5, std::numeric_limits<float>::infinity()),
         PresetReadStatus::cannotLoad},
        {"name of 24 characters", programFileV2(name24, good), PresetReadStatus::loaded},
        {"name of 25 characters", programFileV2(name25, good), PresetReadStatus::cannotLoad},
        {"name of 32 characters", programFileV2(std::string(32, 'n'), good),
         PresetReadStatus::cannotLoad},
        {"empty file", Bytes{}, PresetReadStatus::cannotLoad},
        {"header cut at 10", truncated(valid, 10), PresetReadStatus::cannotLoad},
        {"header cut at 23", truncated(valid, 23), PresetReadStatus::cannotLoad},
        {"header only", truncated(valid, 24), PresetReadStatus::cannotLoad},
        {"name cut", truncated(valid, 40), PresetReadStatus::cannotLoad},
        {"values cut at 300", truncated(valid, 300), PresetReadStatus::cannotLoad},
        {"last byte missing", truncated(valid, 631), PresetReadStatus::cannotLoad},
        {"complete file", valid, PresetReadStatus::loaded},
    };
    for (const Case& c : cases) {
        // The pattern stands for a program already in use: a reader that filled the output while
        // still checking would leave it half replaced.
        ProgramRecord out = filledRecord(0x5A);
        const ProgramRecord before = out;
        EXPECT_EQ(readProgram(c.file, out), c.expected) << c.what;
        if (c.expected != PresetReadStatus::loaded) {
            EXPECT_TRUE(sameBytes(out, before)) << c.what << ": a rejected file changed the output";
        }
    }
}

TEST(ReadProgramFile, ReadsMajorOneThroughTheConverter) {
    std::vector<float> earlier(70, 0.25f);
    earlier[0] = 0.4f;  // middle-quality sine
    const Bytes file = programFileV1("Old Sound", earlier);
    ASSERT_EQ(file.size(), 344u);
    ProgramRecord out = filledRecord(0);
    ASSERT_EQ(readProgram(file, out), PresetReadStatus::loaded);
    EXPECT_STREQ(out.name, "Old Sound");
    // 0.4 * 12 = 4.8 picks earlier waveform 4, which becomes index 1 of 12, and the middle of that
    // step is 1.5 / 12 = 0.125.
    EXPECT_EQ(out.value[Param::Osc1Waveform], 0.125f);

    struct Case {
        const char* what;
        Bytes file;
        PresetReadStatus expected;
    };
    std::vector<float> nanValue = earlier;
    nanValue[69] = kNaN;
    std::vector<float> aboveOne = earlier;
    aboveOne[30] = kAboveOne;
    // 336 bytes end exactly after the 70 values (24 + 32 + 280), so the first two rows show that
    // the 8 spare bytes must be present although they carry no value.
    const std::vector<Case> cases = {
        {"spare bytes missing", truncated(file, 336), PresetReadStatus::cannotLoad},
        {"last spare byte missing", truncated(file, 343), PresetReadStatus::cannotLoad},
        {"NaN value", programFileV1("x", nanValue), PresetReadStatus::cannotLoad},
        {"value above 1", programFileV1("x", aboveOne), PresetReadStatus::cannotLoad},
        {"name of 25 characters", programFileV1(std::string(25, 'o'), earlier),
         PresetReadStatus::cannotLoad},
        {"name of 24 characters", programFileV1(std::string(24, 'o'), earlier),
         PresetReadStatus::loaded},
    };
    for (const Case& c : cases) {
        ProgramRecord result = filledRecord(0x33);
        const ProgramRecord before = result;
        EXPECT_EQ(readProgram(c.file, result), c.expected) << c.what;
        if (c.expected != PresetReadStatus::loaded) {
            EXPECT_TRUE(sameBytes(result, before)) << c.what;
        }
    }
}

// ---- controller-map reader ------------------------------------------------------------

TEST(ReadControllerMapFile, EachRuleOfTheReader) {
    const std::vector<float> good = rampValues(32, 0.1f);
    auto mapFile = [&](uint32_t major, uint32_t count, const std::vector<float>& vs,
                       const char* magic = kControllerMapFileMagic) {
        return FileBuilder().header(magic, major, count).values(vs).bytes;
    };
    std::vector<float> above = good;
    above[31] = kAboveOne;
    std::vector<float> nan = good;
    nan[0] = kNaN;
    std::vector<float> one = good;
    one[16] = 1.0f;
    const Bytes valid = mapFile(2, 1, good);
    struct Case {
        const char* what;
        Bytes file;
        PresetReadStatus expected;
    };
    // Two rules differ from the program and bank readers: major 1 is refused, as there is no
    // conversion for maps, and the count is 1 for the whole map, not its 32 values.
    const std::vector<Case> cases = {
        {"valid", valid, PresetReadStatus::loaded},
        {"exactly 1.0", mapFile(2, 1, one), PresetReadStatus::loaded},
        {"major 1", mapFile(1, 1, good), PresetReadStatus::unknownVersion},
        {"major 3", mapFile(3, 1, good), PresetReadStatus::unknownVersion},
        {"count 32", mapFile(2, 32, good), PresetReadStatus::invalidFormat},
        {"program magic", mapFile(2, 1, good, kProgramFileMagic), PresetReadStatus::invalidFormat},
        {"1.0000001", mapFile(2, 1, above), PresetReadStatus::cannotLoad},
        {"NaN", mapFile(2, 1, nan), PresetReadStatus::cannotLoad},
        {"header only", truncated(valid, 24), PresetReadStatus::cannotLoad},
        {"last byte missing", truncated(valid, 151), PresetReadStatus::cannotLoad},
    };
    for (const Case& c : cases) {
        float out[32];
        // -7 lies outside the accepted range, so an element left alone cannot be taken for a
        // loaded one.
        std::fill(std::begin(out), std::end(out), -7.0f);
        EXPECT_EQ(readMap(c.file, out), c.expected) << c.what;
        if (c.expected == PresetReadStatus::loaded) {
            EXPECT_EQ(out[0], good[0]) << c.what;
        } else {
            for (float v : out) EXPECT_EQ(v, -7.0f) << c.what;
        }
    }
}

// ---- bank reader ------------------------------------------------------------------------

Bytes bankFileV2(uint32_t major = 2, uint32_t count = 128, const char* magic = kBankFileMagic,
                 int badRecord = -1) {
    FileBuilder builder;
    builder.header(magic, major, count);
    for (int p = 0; p < 128; ++p) {
        // Shifts the ramp by 0.01 for each program, so neighbouring programs hold different values
        // and a program that lands one slot off shows.
        std::vector<float> vs = rampValues(144, p * 0.01f);
        // The default badRecord of -1 matches no program, so the bank stays valid; any index from
        // 0 to 127 puts one value out of range in that program.
        if (p == badRecord) vs[100] = 1.5f;
        builder.name("Bank Sound " + std::to_string(p + 1)).values(vs);
    }
    return builder.bytes;
}

TEST(ReadBankFile, ReadsAllProgramsOrNothing) {
    auto out = std::make_unique<ProgramRecord[]>(128);
    const Bytes valid = bankFileV2();
    ASSERT_EQ(readBank(valid, out.get()), PresetReadStatus::loaded);
    EXPECT_STREQ(out[0].name, "Bank Sound 1");
    EXPECT_STREQ(out[127].name, "Bank Sound 128");
    // Program 127 was built with the offset 127 * 0.01 = 1.27.
    EXPECT_EQ(out[127].value[Param::Osc1Pitch], rampValues(144, 1.27f)[Param::Osc1Pitch]);

    char noBlanks[16] = "Quorvel bank";  // NULs where the blanks belong
    struct Case {
        const char* what;
        Bytes file;
        PresetReadStatus expected;
    };
    const std::vector<Case> cases = {
        {"count 127", bankFileV2(2, 127), PresetReadStatus::invalidFormat},
        {"count 1", bankFileV2(2, 1), PresetReadStatus::invalidFormat},
        {"magic without its blanks", bankFileV2(2, 128, noBlanks), PresetReadStatus::invalidFormat},
        {"major 3", bankFileV2(3), PresetReadStatus::unknownVersion},
        {"a bad value in the last program", bankFileV2(2, 128, kBankFileMagic, 127),
         PresetReadStatus::cannotLoad},
        {"last byte missing", truncated(valid, valid.size() - 1), PresetReadStatus::cannotLoad},
        {"one program only", truncated(valid, 24 + 608), PresetReadStatus::cannotLoad},
    };
    for (const Case& c : cases) {
        auto result = std::make_unique<ProgramRecord[]>(128);
        std::memset(result.get(), 0x77, 128 * sizeof(ProgramRecord));
        EXPECT_EQ(readBank(c.file, result.get()), c.expected) << c.what;
        // The bad value sits in the last program, after 127 good ones. That the output still holds
        // the pattern shows that a bank is handed over only once all of it has passed.
        for (int p = 0; p < 128; ++p) {
            ASSERT_TRUE(sameBytes(result[p], filledRecord(0x77))) << c.what << " program " << p;
        }
    }
}

TEST(ReadBankFile, ConvertsEachProgramOfAMajorOneBank) {
    FileBuilder builder;
    builder.header(kBankFileMagic, 1, 128);
    std::vector<std::vector<float>> earlier;
    for (int p = 0; p < 128; ++p) {
        // Kept beside the file so that the same values can be converted directly and compared
        // below.
        earlier.push_back(rampValues(70, p * 0.007f));
        builder.name("Old " + std::to_string(p)).values(earlier.back()).zeros(8);
    }
    // A version-1 record takes 32 + 280 + 8 = 320 bytes, spare bytes included for each program.
    ASSERT_EQ(builder.bytes.size(), 24u + 128u * 320u);
    auto out = std::make_unique<ProgramRecord[]>(128);
    ASSERT_EQ(readBank(builder.bytes, out.get()), PresetReadStatus::loaded);
    for (int p : {0, 64, 127}) {
        Ver1ProgramRecord record = {};
        // The record was zeroed first, so the bytes behind the name's NUL match the zeros in the
        // file. The converter copies the whole name field, and the byte comparison would notice a
        // difference.
        std::snprintf(record.name, sizeof record.name, "Old %d", p);
        std::copy(earlier[p].begin(), earlier[p].end(), record.value);
        ProgramRecord expected;
        // The expected record comes from the converter itself, so this test shows that the bank
        // reader applies it to each program; the Ver1Conversion tests check the rules of the
        // conversion.
        converter().convert(record, expected);
        EXPECT_TRUE(sameBytes(out[p], expected)) << p;
    }
}

// ---- writers: round trips ----------------------------------------------------------------

TEST(PresetWriters, WhatTheyWriteTheReadersGiveBack) {
    ProgramRecord program = FactoryProgramTable::program(10);
    // The factory name is "Saw Unison Lead", so "Lead" stays behind the new NUL. The byte
    // comparison below asks writer and reader to carry those bytes too.
    std::strcpy(program.name, "Round Trip");
    program.value[Param::FilterCutoff] = 0.123456f;
    ProgramRecord back = filledRecord(0);
    ASSERT_EQ(readProgram(encodeProgramFile(program), back), PresetReadStatus::loaded);
    EXPECT_TRUE(sameBytes(back, program));

    float map[32];
    // Dividing by 31 reaches both 0 and 1, the two ends that the reader must accept.
    for (int i = 0; i < 32; ++i) map[i] = i / 31.0f;
    float mapBack[32] = {};
    ASSERT_EQ(readMap(encodeControllerMapFile(map), mapBack), PresetReadStatus::loaded);
    EXPECT_EQ(0, std::memcmp(map, mapBack, sizeof map));

    auto bank = std::make_unique<ProgramRecord[]>(128);
    for (int p = 0; p < 128; ++p) {
        bank[p] = FactoryProgramTable::program(p);
        // Gives each program its own first value. Factory programs from 64 on can share the name
        // InitProg, and without this mark two of them could change places unnoticed.
        bank[p].value[0] = p / 127.0f;
    }
    auto bankBack = std::make_unique<ProgramRecord[]>(128);
    ASSERT_EQ(readBank(encodeBankFile(bank.get()), bankBack.get()), PresetReadStatus::loaded);
    EXPECT_EQ(0, std::memcmp(bank.get(), bankBack.get(), 128 * sizeof(ProgramRecord)));
}

TEST(PresetWriters, AValueOrNameTheReaderWouldRefuseIsWrittenSoThatItLoads) {
    ProgramRecord program = FactoryProgramTable::program(0);
    // Fills the field to its last byte, which the reader would refuse. The writer has to cut the
    // name at 24 characters, the longest the reader accepts.
    std::memset(program.name, 'z', sizeof program.name);  // no NUL at all
    program.value[0] = kNaN;
    program.value[1] = 1.5f;
    program.value[2] = -0.25f;
    program.value[3] = kAboveOne;
    ProgramRecord back;
    ASSERT_EQ(readProgram(encodeProgramFile(program), back), PresetReadStatus::loaded);
    EXPECT_EQ(std::string(back.name), std::string(24, 'z'));
    // Values beyond a limit move to that limit. NaN has no nearest limit and is written as 0.
    EXPECT_EQ(back.value[0], 0.0f);
    EXPECT_EQ(back.value[1], 1.0f);
    EXPECT_EQ(back.value[2], 0.0f);
    EXPECT_EQ(back.value[3], 1.0f);
    EXPECT_EQ(back.value[4], program.value[4]);

    float map[32];
    std::fill(std::begin(map), std::end(map), kNaN);
    map[5] = 2.0f;
    float mapBack[32];
    ASSERT_EQ(readMap(encodeControllerMapFile(map), mapBack), PresetReadStatus::loaded);
    EXPECT_EQ(mapBack[0], 0.0f);
    EXPECT_EQ(mapBack[5], 1.0f);
}

// ---- files on disk ------------------------------------------------------------------------

class PresetFolder : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so no test writes to a folder that
    // does not exist.
    void SetUp() override { ASSERT_TRUE(folder.valid()); }
    std::string file(const std::string& name) const { return folder.file(name); }

    static void writeBytes(const std::string& path, const Bytes& bytes) {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // A missing file reads as no bytes at all, which CancelledMissingOrBrokenDialogsAndNoEditor
    // uses to show that nothing was written.
    static Bytes readBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // GoogleTest makes a new fixture object for each test, so each one starts with a folder of its
    // own.
    TempFolder folder{"quorvel-presets"};
};

TEST_F(PresetFolder, LoaderReadsWhatTheWritersSaveAndRefusesOtherFiles) {
    const PresetFileLoader loader(converter());
    // One object serves all the loads below, so the last check can show that the refused files
    // left the program from the first load in place.
    auto preset = std::make_unique<LoadedPreset>();

    ProgramRecord program = FactoryProgramTable::program(41);
    ASSERT_TRUE(writeProgramFile(file("p.prog").c_str(), program));
    ASSERT_EQ(loader.load(PresetFileKind::program, file("p.prog").c_str(), *preset),
              PresetReadStatus::loaded);
    EXPECT_EQ(preset->kind, PresetFileKind::program);
    EXPECT_TRUE(sameBytes(preset->program, program));

    float map[32];
    for (int i = 0; i < 32; ++i) map[i] = indexToNormalized(i, 100);
    ASSERT_TRUE(writeControllerMapFile(file("m.cmap").c_str(), map));
    ASSERT_EQ(loader.load(PresetFileKind::controllerMap, file("m.cmap").c_str(), *preset),
              PresetReadStatus::loaded);
    EXPECT_EQ(0, std::memcmp(preset->controllerMap, map, sizeof map));

    const ProgramStore store;
    // store.bank(0) points to the first of 128 programs in a row, which is what the bank writer
    // and the comparison below read.
    ASSERT_TRUE(writeBankFile(file("b.bank").c_str(), store.bank(0)));
    ASSERT_EQ(loader.load(PresetFileKind::bank, file("b.bank").c_str(), *preset),
              PresetReadStatus::loaded);
    EXPECT_EQ(0, std::memcmp(preset->bank, store.bank(0), sizeof preset->bank));

    // A file of another kind, a folder, a FIFO without a writer, a device and
    // a missing file: refused at once, the loaded program untouched.
    ASSERT_EQ(::mkfifo(file("fifo").c_str(), 0600), 0);
    // Opening a FIFO without a writer can block, and /dev/zero never ends. The time limit shows
    // that both are turned away without waiting or reading on.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(loader.load(PresetFileKind::program, file("m.cmap").c_str(), *preset),
              PresetReadStatus::invalidFormat);
    for (const std::string& path :
         {folder.str(), file("fifo"), std::string("/dev/zero"), file("none")}) {
        EXPECT_EQ(loader.load(PresetFileKind::program, path.c_str(), *preset),
                  PresetReadStatus::cannotLoad)
            << path;
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_TRUE(sameBytes(preset->program, program));
}

TEST_F(PresetFolder, AFailedSaveLeavesTheOldFileIntact) {
    const std::string path = file("kept.prog");
    ASSERT_TRUE(writeProgramFile(path.c_str(), FactoryProgramTable::program(1)));
    // The bytes are taken before the failing saves and compared after them, so a change to this
    // neighbouring file would show.
    const Bytes old = readBytes(path);
    // The target became a folder's name, and the folder of another target
    // is missing: both saves fail and change nothing.
    ::mkdir(file("folder.prog").c_str(), 0700);
    EXPECT_FALSE(writeProgramFile(file("folder.prog").c_str(), FactoryProgramTable::program(2)));
    EXPECT_FALSE(writeProgramFile(file("missing/x.prog").c_str(), FactoryProgramTable::program(2)));
    EXPECT_EQ(readBytes(path), old);
}

// ---- version-1 conversion -----------------------------------------------------------------

class Ver1Conversion : public ::testing::Test {
protected:
    Ver1Conversion() {
        // Zeroes the record first so that the name's unused bytes are defined. The tests then
        // start from 0.5 in each value and set just the fields they are about.
        std::memset(&earlier, 0, sizeof earlier);
        std::strcpy(earlier.name, "Earlier");
        for (int i = 0; i < 70; ++i) earlier.value[i] = 0.5f;
    }
    ProgramRecord convert() {
        // Four 0xEE bytes read as a huge negative float, so a value the converter forgot would
        // fall outside 0..1 and fail the range test at the end of this group.
        ProgramRecord out = filledRecord(0xEE);
        converter().convert(earlier, out);
        return out;
    }
    // The earlier curve a0..a1 bent by k, moved onto the current exponential
    // scale min..max, in double precision.
    static double curveOnto(double w, double a0, double a1, double k, double min, double max,
                            double factor = 1.0) {
        // a is chosen so that the curve meets both ends: w = 0 gives a + a0 - a = a0, and w = 1
        // gives a0 - a * (1 - exp(k)) = a1. k must not be 0, or the divisor would be.
        const double a = (a0 - a1) / (1.0 - std::exp(k));
        const double x = factor * (a * std::exp(k * w) + a0 - a);
        // Finds where x lies between min and max on a logarithmic scale, 0 at min and 1 at max. x
        // has to be above 0, which holds because the callers pass positive a0, a1 and factor.
        const double r = (std::log(x) - std::log(min)) / (std::log(max) - std::log(min));
        // The earlier range or a doubled rate can reach past the current scale, so the result is
        // limited.
        return std::clamp(r, 0.0, 1.0);
    }

    Ver1ProgramRecord earlier;
};

TEST_F(Ver1Conversion, WaveformsFollowTheShapeThenQualityOrder) {
    // The earlier index counts shapes within a quality, the current one qualities within a shape:
    // new = (old % 4) * 3 + old / 4. Earlier 6 is shape 2 at quality 1 and becomes 2 * 3 + 1 = 7.
    const int expected[12] = {0, 3, 6, 9, 1, 4, 7, 10, 2, 5, 8, 11};
    for (int old = 0; old < 12; ++old) {
        earlier.value[0] = indexToNormalized(old, 12);
        // The second oscillator runs through the list backwards, so the two never hold the same
        // waveform and a mix-up between them shows.
        earlier.value[11] = indexToNormalized(11 - old, 12);
        const ProgramRecord out = convert();
        EXPECT_EQ(out.value[Param::Osc1Waveform], indexToNormalized(expected[old], 12)) << old;
        EXPECT_EQ(out.value[Param::Osc2Waveform], indexToNormalized(expected[11 - old], 12)) << old;
    }
    earlier.value[0] = 0.4f;  // earlier index 4: middle-quality sine
    EXPECT_EQ(convert().value[Param::Osc1Waveform], 0.125f);
}

TEST_F(Ver1Conversion, FilterChoiceSplitsIntoOnTypeAndSaturation) {
    struct Case {
        int f;
        float on;
        int type;
        int curve;
        bool fullSaturation;
    };
    // Rows below 12 have the filter off, the others on. The type advances every three steps and f
    // % 3 gives the curve: 17 is on, type (17 - 12) / 3 = 1, curve 2. From 24 on the curve follows
    // the type instead, with saturation at full: 29 is type 5 with curve 0, and type 7 takes curve
    // 2.
    const Case cases[] = {
        {0, 0, 0, 0, false},  {3, 0, 1, 0, false},  {11, 0, 3, 2, false}, {12, 1, 0, 0, false},
        {17, 1, 1, 2, false}, {23, 1, 3, 2, false}, {24, 1, 4, 0, true},  {29, 1, 5, 0, true},
        {32, 1, 6, 0, true},  {33, 1, 7, 2, true},  {35, 1, 7, 2, true},
    };
    // A level other than full, so the rows with full saturation show that they ignore it and the
    // others that they convert it.
    earlier.value[28] = 0.3f;
    for (const Case& c : cases) {
        earlier.value[27] = indexToNormalized(c.f, 36);
        const ProgramRecord out = convert();
        EXPECT_EQ(out.value[Param::FilterOn], c.on) << c.f;
        EXPECT_EQ(out.value[Param::FilterType], indexToNormalized(c.type, 16)) << c.f;
        EXPECT_EQ(out.value[Param::FilterSaturationCurve], indexToNormalized(c.curve, 3)) << c.f;
        if (c.fullSaturation) {
            EXPECT_EQ(out.value[Param::FilterSaturationLevel], 1.0f) << c.f;
        } else {
            EXPECT_NEAR(out.value[Param::FilterSaturationLevel], curveOnto(0.3, 0.1, 4, 4, 0.1, 4),
                        tolerance::kConvertedCurve)
                << c.f;
        }
    }
    // A raw value rather than the middle of a step: 0.1 * 36 = 3.6 has to be cut to 3, not rounded
    // to 4.
    earlier.value[27] = 0.1f;  // F 3
    ProgramRecord out = convert();
    EXPECT_EQ(out.value[Param::FilterOn], 0.0f);
    EXPECT_EQ(out.value[Param::FilterType], indexToNormalized(1, 16));
    // 0.95 * 36 = 34.2 gives 34, which is on, type (34 - 12) / 3 = 7, at full saturation.
    earlier.value[27] = 0.95f;  // F 34
    out = convert();
    EXPECT_EQ(out.value[Param::FilterOn], 1.0f);
    EXPECT_EQ(out.value[Param::FilterType], indexToNormalized(7, 16));
    EXPECT_EQ(out.value[Param::FilterSaturationCurve], indexToNormalized(2, 3));
    EXPECT_EQ(out.value[Param::FilterSaturationLevel], 1.0f);
}

TEST_F(Ver1Conversion, LfoChoiceGivesShapeModeAndSpeed) {
    // 0.4 * 12 = 4.8 gives choice 4. Choices 0 to 5 are the six shapes in poly mode and 6 to 11
    // the same shapes in mono, so choice 6 below is the first shape again.
    earlier.value[51] = 0.4f;  // G 4: sample and hold, poly
    earlier.value[52] = 0.7f;
    earlier.value[53] = indexToNormalized(6, 12);  // sine, mono
    earlier.value[54] = 0.7f;
    const ProgramRecord out = convert();
    EXPECT_EQ(out.value[Param::Lfo1Waveform], indexToNormalized(16, 64));
    EXPECT_EQ(out.value[Param::Lfo1Mode], indexToNormalized(0, 8));
    // The factor 2 is the doubled rate of sample and hold. Both LFOs get the same earlier speed of
    // 0.7, so the difference between the two results comes from the shape alone.
    EXPECT_NEAR(out.value[Param::Lfo1Speed], curveOnto(0.7, 0.05, 20, 5, 0.02, 50, 2.0),
                tolerance::kConvertedCurve);
    EXPECT_EQ(out.value[Param::Lfo1Phase], 0.0f);
    EXPECT_EQ(out.value[Param::Lfo2Waveform], indexToNormalized(1, 64));
    EXPECT_EQ(out.value[Param::Lfo2Mode], indexToNormalized(1, 8));
    EXPECT_NEAR(out.value[Param::Lfo2Speed], curveOnto(0.7, 0.05, 20, 5, 0.02, 50),
                tolerance::kConvertedCurve);
    EXPECT_GT(out.value[Param::Lfo1Speed], out.value[Param::Lfo2Speed]);  // the doubled rate
    EXPECT_EQ(out.value[Param::Lfo2Phase], 0.0f);

    // The current waveform is a set of bits, one for each shape, so choice g becomes the index 1
    // << (g % 6): choice 4 gives 16 and choice 10 gives 16 again, in the other mode.
    const int masks[12] = {1, 2, 4, 8, 16, 32, 1, 2, 4, 8, 16, 32};
    for (int g = 0; g < 12; ++g) {
        earlier.value[51] = indexToNormalized(g, 12);
        const ProgramRecord r = convert();
        EXPECT_EQ(r.value[Param::Lfo1Waveform], indexToNormalized(masks[g], 64)) << g;
        EXPECT_EQ(r.value[Param::Lfo1Mode], indexToNormalized(g < 6 ? 0 : 1, 8)) << g;
    }
}

TEST_F(Ver1Conversion, ContinuousValuesMoveOntoTheCurrentScales) {
    earlier.value[29] = 0.5f;  // cutoff: note 80 of 24..136, on 24..152
    earlier.value[41] = 0.3f;  // ENV1 attack
    earlier.value[43] = 0.6f;  // ENV1 decay
    earlier.value[56] = 0.2f;  // delay time
    earlier.value[59] = 0.8f;  // overdrive
    earlier.value[60] = 1.0f;  // low cut at the top of both ranges
    earlier.value[61] = 0.0f;  // high cut at the bottom
    earlier.value[62] = 0.4f;  // effect mod speed
    const ProgramRecord out = convert();
    // The earlier 0.5 is note 24 + 0.5 * 112 = 80. On the current scale that is 56 / 128 = 0.4375,
    // so copying the value unchanged would move the cutoff.
    EXPECT_NEAR(out.value[Param::FilterCutoff], (80.0 - 24.0) / 128.0,
                tolerance::kAccumulatedRounding);
    // The earlier attack ran from 0.005 to 16 and the current one from 0.002 to 20, so the same
    // time lies at a different position.
    EXPECT_NEAR(out.value[Param::Env1AttackTime], curveOnto(0.3, 0.005, 16, 5, 0.002, 20),
                tolerance::kConvertedCurve);
    EXPECT_NEAR(out.value[Param::Env1DecayTime], curveOnto(0.6, 0.02, 16, 5, 0.004, 40),
                tolerance::kConvertedCurve);
    EXPECT_NEAR(out.value[Param::EffectDelayTime], curveOnto(0.2, 0.001, 1, 5, 0.001, 1),
                tolerance::kConvertedCurve);
    EXPECT_NEAR(out.value[Param::EffectOverdrive], curveOnto(0.8, 0.01, 10, 4, 0.01, 10),
                tolerance::kConvertedCurve);
    EXPECT_EQ(out.value[Param::EffectLowCut], 1.0f);   // limited to 1
    EXPECT_GE(out.value[Param::EffectHighCut], 0.0f);  // limited to 0
    // At the bottom of the scale rounding in the logarithm may leave a tiny remainder, so the test
    // allows a small margin rather than asking for exactly 0.
    EXPECT_LT(out.value[Param::EffectHighCut], 1e-3f);
    EXPECT_NEAR(out.value[Param::EffectModSpeed], curveOnto(0.4, 0.05, 20, 5, 0.02, 50),
                tolerance::kConvertedCurve);

    earlier.value[41] = 0.0f;  // the delay curve's bottom lies at the scale's
    earlier.value[56] = 0.0f;
    const ProgramRecord low = convert();
    EXPECT_GE(low.value[Param::EffectDelayTime], 0.0f);
    EXPECT_LT(low.value[Param::EffectDelayTime], 1e-3f);
    EXPECT_GT(low.value[Param::Env1AttackTime], 0.0f);  // 0.005 s lies above 0.002 s
}

TEST_F(Ver1Conversion, FixedValuesVoiceModesAndPassedValues) {
    // Gives each field its own value from 0.00 to 0.69, so a result taken from the wrong earlier
    // index shows.
    for (int i = 0; i < 70; ++i) earlier.value[i] = i / 100.0f;
    earlier.value[65] = 0.6f;                 // V 2: legato only
    std::memset(earlier.name + 8, 0x41, 24);  // bytes after the NUL are copied as they are
    earlier.name[7] = '\0';
    ProgramRecord out = convert();
    EXPECT_EQ(0, std::memcmp(out.name, earlier.name, 32));
    EXPECT_EQ(out.value[Param::Unison], 0.0f);
    EXPECT_EQ(out.value[Param::Legato], 1.0f);
    // Passed unchanged, by current index: earlier index.
    const std::pair<Param::Id, int> passed[] = {{Param::Osc1PulseWidth, 1},
                                                {Param::Osc1KeyFollow, 4},
                                                {Param::Osc1ModADepth, 6},
                                                {Param::Osc1ModBVelocitySens, 10},
                                                {Param::Osc2PulseWidth, 12},
                                                {Param::Osc2KeyFollow, 15},
                                                {Param::Osc2ModAVelocitySens, 18},
                                                {Param::Osc2ModBVelocitySens, 21},
                                                {Param::MixerOsc1Level, 22},
                                                {Param::NoiseColor, 26},
                                                {Param::FilterResonance, 30},
                                                {Param::FilterModBVelocitySens, 37},
                                                {Param::AmpLfoDepth, 39},
                                                {Param::AmpVelocitySens, 40},
                                                {Param::Env1AttackCurve, 42},
                                                {Param::Env1SustainLevel, 44},
                                                {Param::Env2AttackCurve, 47},
                                                {Param::Env2SustainLevel, 49},
                                                {Param::EffectMix, 55},
                                                {Param::EffectDiffusion, 57},
                                                {Param::EffectFeedback, 58},
                                                {Param::EffectModDepth, 63},
                                                {Param::VoiceCount, 64},
                                                {Param::Portamento, 67},
                                                {Param::OutputVolume, 68},
                                                {Param::MasterTune, 66},
                                                {Param::MidiChannel, 69}};
    for (auto [current, old] : passed) {
        EXPECT_EQ(out.value[current], earlier.value[old]) << current;
    }
    // Choices are cut to a step and placed in the middle of the same step on the current list. For
    // oscillator 2, 0.16 * 16 = 2.56 is step 2, which becomes step 2 of 32, or 2.5 / 32; copying
    // 0.16 would have selected step 5.
    EXPECT_EQ(out.value[Param::Osc1ModAConnection], indexToNormalized(quantize(0.05f, 16), 16));
    EXPECT_EQ(out.value[Param::Osc2ModAConnection], indexToNormalized(quantize(0.16f, 16), 32));
    EXPECT_EQ(out.value[Param::AmpModConnection], indexToNormalized(quantize(0.38f, 4), 4));
    // These results are constants: they must come out as listed while the input holds the ramp
    // above.
    const std::pair<Param::Id, float> fixed[] = {
        {Param::Osc1Sync, 0.0f},
        {Param::Osc2FmDepth, 0.0f},
        {Param::Env1DecayCurve, indexToNormalized(1, 3)},
        {Param::Env2DecayCurve, indexToNormalized(1, 3)},
        {Param::Lfo1Phase, 0.0f},
        {Param::Lfo2Phase, 0.0f},
        {Param::EffectOn, 1.0f},
        {Param::DelayTempoSync, 0.0f},
        {Param::EffectFeedbackConnection, 0.0f},
        {Param::VoiceDetune, 0.02f},
        {Param::modDepth(0), 0.5f},
        {Param::modDepth(7), 0.5f},
        {Param::modSens(0), 0.0f},
        {Param::modSource(0), indexToNormalized(0, Param::kModSourceChoices)},
        {Param::modSensAssign(0), indexToNormalized(0, Param::kModSensSourceChoices)},
        {Param::modDestination(7), indexToNormalized(0, Param::kModDestinationChoices)},
        {Param::PitchBendRange, indexToNormalized(2, 25)},
        {Param::reserved(0), 0.0f},
        {Param::reserved(17), 0.0f}};
    for (auto [index, value] : fixed) EXPECT_EQ(out.value[index], value) << index;

    // The value is cut into four modes: bit 0 is unison and bit 1 legato. 0.3 * 4 = 1.2 gives mode
    // 1, unison alone, and 1.0, which would give 4, counts as mode 3 with both on.
    const std::pair<float, std::pair<float, float>> modes[] = {
        {0.0f, {0, 0}}, {0.3f, {1, 0}}, {0.6f, {0, 1}}, {1.0f, {1, 1}}};
    for (auto [w, expected] : modes) {
        earlier.value[65] = w;
        out = convert();
        EXPECT_EQ(out.value[Param::Unison], expected.first) << w;
        EXPECT_EQ(out.value[Param::Legato], expected.second) << w;
    }
}

TEST_F(Ver1Conversion, EveryResultLiesInTheUnitRange) {
    // Covers both ends, a value just above 0 and one just below 1, where step numbers and
    // logarithms are most likely to leave the range.
    for (float w : {0.0f, 1e-7f, 0.25f, 0.5f, 0.999f, 1.0f}) {
        for (int i = 0; i < 70; ++i) earlier.value[i] = w;
        const ProgramRecord out = convert();
        EXPECT_TRUE(valuesInUnitRange(out.value, 144)) << w;
    }
}

// ---- store, messages, dialog texts ----------------------------------------------------------

TEST(ProgramStore, StartsAsTheFactoryTableAndReplacesOneBank) {
    ProgramStore store;
    for (int n : {0, 63, 64, 300, 511}) {
        EXPECT_TRUE(sameBytes(store.program(n), FactoryProgramTable::program(n))) << n;
    }
    // A number outside 0..511 falls back to program 0 instead of reading past the table.
    EXPECT_TRUE(sameBytes(store.program(-1), FactoryProgramTable::program(0)));
    EXPECT_TRUE(sameBytes(store.program(512), FactoryProgramTable::program(0)));

    std::vector<ProgramRecord> bank(128, FactoryProgramTable::program(5));
    std::strcpy(bank[3].name, "Replaced");
    // Bank 2 covers 2 * 128 = 256 up to 383, so its slot 3 is program 259. The neighbours 255 and
    // 384 are checked to show that the copy stops at both edges.
    store.replaceBank(2, bank.data());
    EXPECT_STREQ(store.program(259).name, "Replaced");
    EXPECT_EQ(store.bank(2), &store.program(256));
    EXPECT_TRUE(sameBytes(store.program(255), FactoryProgramTable::program(255)));
    EXPECT_TRUE(sameBytes(store.program(384), FactoryProgramTable::program(384)));
    EXPECT_STREQ(FactoryProgramTable::program(259).name, "InitProg");  // the table stays
    store.restoreFactoryPrograms();
    EXPECT_STREQ(store.program(259).name, "InitProg");
}

TEST(PresetFileMessages, TextsByKindAndProgram) {
    char text[kPresetMessageSize];
    // 130 / 128 = 1 is bank B, and the remainder 2 is shown counted from 1, giving B-3.
    EXPECT_STREQ(formatLoadedText(text, PresetFileKind::program, 130), "Program loaded: B-3");
    EXPECT_STREQ(formatLoadedText(text, PresetFileKind::program, 0), "Program loaded: A-1");
    EXPECT_STREQ(formatLoadedText(text, PresetFileKind::program, 511), "Program loaded: D-128");
    EXPECT_STREQ(formatLoadedText(text, PresetFileKind::bank, 300), "Bank C loaded");
    // The program number plays no part in the text for a map, as there is one map and not one for
    // each program.
    EXPECT_STREQ(formatLoadedText(text, PresetFileKind::controllerMap, 5), "Controller Map loaded");
    EXPECT_STREQ(formatSavedText(text, PresetFileKind::program, 383), "Program saved: C-128");
    EXPECT_STREQ(formatSavedText(text, PresetFileKind::bank, 511), "Bank D saved");
    EXPECT_STREQ(formatSavedText(text, PresetFileKind::controllerMap, 0), "Controller Map saved");
    // A successful read has no failure text, so callers get null here and must look at the status
    // before they print.
    EXPECT_EQ(readFailureText(PresetReadStatus::loaded), nullptr);
    EXPECT_STREQ(readFailureText(PresetReadStatus::cannotLoad), "Cannot load file");
    EXPECT_STREQ(readFailureText(PresetReadStatus::invalidFormat), "Invalid format");
    EXPECT_STREQ(readFailureText(PresetReadStatus::unknownVersion), "Unknown file ver.");
}

TEST(PresetFileDialogs, TitlesFiltersAndExtensionsByKind) {
    const FileDialogRequest program = presetOpenRequest(PresetFileKind::program, 99);
    EXPECT_EQ(program.title, "Load Program");
    ASSERT_EQ(program.filters.size(), 3u);
    EXPECT_EQ(program.filters[0].description, "Quorvel Programs(*.prog)");
    EXPECT_EQ(program.filters[0].pattern, "*.prog");
    EXPECT_EQ(program.filters[1].description, "Ver.1 Programs(*.prg)");
    EXPECT_EQ(program.filters[1].pattern, "*.prg");
    EXPECT_EQ(program.filters[2].description, "All Files(*.*)");
    EXPECT_EQ(program.filters[2].pattern, "*.*");
    EXPECT_EQ(program.defaultExtension, "prog");
    EXPECT_EQ(program.ownerWindow, 99u);

    const FileDialogRequest bank = presetOpenRequest(PresetFileKind::bank);
    EXPECT_EQ(bank.title, "Load Bank");
    ASSERT_EQ(bank.filters.size(), 3u);
    EXPECT_EQ(bank.filters[0].description, "Quorvel Banks(*.bank)");
    EXPECT_EQ(bank.filters[1].description, "Ver.1 Banks(*.bnk)");
    EXPECT_EQ(bank.defaultExtension, "bank");

    const FileDialogRequest map = presetOpenRequest(PresetFileKind::controllerMap);
    EXPECT_EQ(map.title, "Load Controller Map");
    // Two filters where programs and banks have three: no version-1 form is offered, in step with
    // the map reader, which refuses major 1.
    ASSERT_EQ(map.filters.size(), 2u);
    EXPECT_EQ(map.filters[0].description, "Quorvel Controller Maps(*.cmap)");
    EXPECT_EQ(map.filters[0].pattern, "*.cmap");
    EXPECT_EQ(map.defaultExtension, "cmap");

    const FileDialogRequest save = presetSaveRequest(PresetFileKind::bank);
    EXPECT_EQ(save.title, "Save Bank");
    ASSERT_EQ(save.filters.size(), 2u);  // only the current form is written
    EXPECT_EQ(save.filters[0].pattern, "*.bank");
    EXPECT_EQ(save.defaultExtension, "bank");
}

// ---- the plug-in's file commands ----------------------------------------------------------

// A dialog that answers with the path the test sets when it is first polled,
// and checks that the plug-in's state lock is free while it is open.
class ScriptedDialog : public FileDialog {
public:
    std::unique_ptr<FileDialogSession> openToLoad(const FileDialogRequest& request) override {
        return open(request, false);
    }
    std::unique_ptr<FileDialogSession> openToSave(const FileDialogRequest& request) override {
        return open(request, true);
    }

    FileDialogResult::Outcome outcome = FileDialogResult::Outcome::chosen;
    // Read when the session is polled, not when the dialog opens, and handed on only if the
    // outcome is chosen.
    std::string path;
    // Null switches the lock check off.
    std::recursive_mutex* stateLock = nullptr;
    std::vector<FileDialogRequest> requests;
    // Runs parallel to requests: open adds one entry to each, so the same index describes the same
    // dialog.
    std::vector<bool> saves;
    // Once false it stays false, so a single check at the end of a test covers each dialog opened
    // before it.
    bool lockWasFree = true;

private:
    class Session : public FileDialogSession {
    public:
        explicit Session(ScriptedDialog& dialog) : dialog(dialog) {}
        // Reports an answer at the first poll, so a file command that polls at once finishes
        // inside setProgram.
        bool poll(FileDialogResult& result) override {
            result = dialog.answer();
            return true;
        }

    private:
        // The session refers to the dialog, which therefore has to outlive it. FileCommands
        // destroys the plug-in, and any session with it, while the dialog still exists.
        ScriptedDialog& dialog;
    };

    std::unique_ptr<FileDialogSession> open(const FileDialogRequest& request, bool save) {
        requests.push_back(request);
        saves.push_back(save);
        return std::make_unique<Session>(*this);
    }

    FileDialogResult answer() {
        if (stateLock != nullptr) {
            // Another thread (the audio thread, say) must get the lock while
            // the user is choosing.
            bool free = false;
            // The attempt has to come from a second thread: a recursive mutex lets the thread that
            // holds it lock it again, so try_lock on this thread would succeed even while the
            // plug-in held the lock.
            std::thread other([&] {
                if (stateLock->try_lock()) {
                    free = true;
                    stateLock->unlock();
                }
            });
            // The join puts the other thread's write to free before the read below, so a plain
            // bool is enough.
            other.join();
            lockWasFree = lockWasFree && free;
        }
        FileDialogResult result;
        result.outcome = outcome;
        if (outcome == FileDialogResult::Outcome::chosen) result.path = path;
        return result;
    }
};

// File commands travel through setProgram as negative numbers, which no real program uses. -1 and
// -2 are taken by copy and paste.
constexpr VstInt32 kLoadProgram = -3;
constexpr VstInt32 kLoadBank = -4;
constexpr VstInt32 kLoadMap = -5;
constexpr VstInt32 kSaveProgram = -6;
constexpr VstInt32 kSaveBank = -7;
constexpr VstInt32 kSaveMap = -8;

class FileCommands : public PresetFolder {
protected:
    // Builds the shared tables once, before any plug-in of the suite exists. OpenDialogs inherits
    // this, so it runs for that suite too.
    static void SetUpTestSuite() { buildOscillatorTables(); }

    void SetUp() override {
        PresetFolder::SetUp();
        // Clears the host before the plug-in is made, so its constructor does not meet the state
        // of an earlier test.
        plugin_rig::FakeHost::reset();
        plugin = std::make_unique<plugin_rig::InspectablePlugin>();
        plugin->setEditorInterface(&editor);
        // The lock belongs to the plug-in, so this pointer is set again for each test and is no
        // longer valid once the plug-in is gone.
        dialog.stateLock = &plugin->getStateLock();
        plugin->setFileDialog(&dialog);
    }
    void TearDown() override {
        // The editor is detached first and the plug-in destroyed next, while the editor, the
        // dialog and the folder are all still there.
        plugin->setEditorInterface(nullptr);
        plugin.reset();
        PresetFolder::TearDown();
    }

    // Runs a command on the file at path (as the dialog's answer).
    void run(VstInt32 command, const std::string& path) {
        dialog.path = path;
        // ScriptedDialog answers during this call, so the command is complete when it returns and
        // tests can check the outcome at once.
        plugin->setProgram(command);
    }

    // 200 frames span more than one internal block of 64, so blockCount rises above 0.
    void render(int frames = 200) {
        plugin_rig::StereoBuffer buffer(static_cast<std::size_t>(frames));
        plugin->processReplacing(nullptr, buffer.outputs(), frames);
    }

    std::string programName() {
        char name[64] = {};
        plugin->getProgramName(name);
        return name;
    }
    // Reads the stored program, where programName reads the one in force. Loading a program file
    // changes the second and not the first.
    std::string indexedName(int index) {
        char name[64] = {};
        EXPECT_TRUE(plugin->getProgramNameIndexed(0, index, name));
        return name;
    }
    // The 176 parameters are the 144 program values and the 32 map values, so one comparison
    // catches a change to either.
    std::vector<float> allParameters() {
        std::vector<float> values;
        for (int i = 0; i < 176; ++i) values.push_back(plugin->getParameter(i));
        return values;
    }
    // A null second means that the second text must not have been set, which is not the same as an
    // empty one.
    void expectStatus(const std::string& first, const char* second) {
        ASSERT_FALSE(editor.statuses.empty());
        EXPECT_EQ(editor.lastStatus().first, first);
        if (second == nullptr) {
            EXPECT_FALSE(editor.lastStatus().secondSet);
        } else {
            EXPECT_EQ(editor.lastStatus().second, second);
        }
    }

    plugin_rig::RecordingEditor editor;
    ScriptedDialog dialog;
    // Declared last and so destroyed first, before the editor and the dialog it points to.
    std::unique_ptr<plugin_rig::InspectablePlugin> plugin;
};

TEST_F(FileCommands, LoadingAProgramReplacesTheProgramInForceWithoutAReset) {
    plugin->setProgram(130);
    render();
    // Taken after rendering so that it is above 0. A reset would bring it back to 0, as loading a
    // bank does, so an unchanged count shows that the engine kept running.
    const uint32_t blocks = plugin->blockCount();
    ASSERT_GT(blocks, 0u);
    const int records = editor.programRecords;

    // The file is based on factory program 10 while 130 is selected, so the voice count checked
    // below can show that the engine took over the loaded values.
    std::vector<float> values(FactoryProgramTable::program(10).value,
                              FactoryProgramTable::program(10).value + 144);
    // Index 33 is read back below as Param::FilterCutoff; 0.3 marks the value as coming from the
    // file.
    values[33] = 0.3f;
    const std::string path = file("lead.prog");
    writeBytes(path, programFileV2("Loaded Lead", values));
    run(kLoadProgram, path);

    expectStatus("Program loaded: B-3", nullptr);
    EXPECT_EQ(programName(), "Loaded Lead");
    EXPECT_EQ(plugin->getParameter(Param::FilterCutoff), 0.3f);
    EXPECT_EQ(plugin->getParameter(Param::Unison), values[Param::Unison]);
    EXPECT_EQ(plugin->getProgram(), 130);                 // the number stays
    EXPECT_EQ(plugin->blockCount(), blocks);              // no engine reset
    EXPECT_EQ(plugin->getNoteHandler().voiceCount(), 4);  // program 10's voices play
    EXPECT_EQ(editor.programRecords, records + 1);
    EXPECT_STREQ(editor.lastProgram.name, "Loaded Lead");
    EXPECT_EQ(indexedName(130), "InitProg");  // the stored program stays

    ASSERT_EQ(dialog.requests.size(), 1u);
    EXPECT_FALSE(dialog.saves[0]);
    EXPECT_EQ(dialog.requests[0].title, "Load Program");
    EXPECT_EQ(dialog.requests[0].filters.size(), 3u);
    EXPECT_TRUE(dialog.lockWasFree);
}

TEST_F(FileCommands, AVersionOneProgramLoadsConverted) {
    std::vector<float> earlier(70, 0.5f);
    earlier[0] = 0.4f;
    // 0.6 * 4 = 2.4 is voice mode 2: legato on, unison off.
    earlier[65] = 0.6f;
    writeBytes(file("old.prg"), programFileV1("Old Times", earlier));
    run(kLoadProgram, file("old.prg"));
    expectStatus("Program loaded: A-1", nullptr);
    EXPECT_EQ(programName(), "Old Times");
    EXPECT_EQ(plugin->getParameter(Param::Osc1Waveform), 0.125f);
    EXPECT_EQ(plugin->getParameter(Param::Unison), 0.0f);
    EXPECT_EQ(plugin->getParameter(Param::Legato), 1.0f);
}

TEST_F(FileCommands, ARejectedFileChangesNothingAndSaysWhy) {
    const std::vector<float> good = rampValues(144);
    std::vector<float> aboveOne = good;
    aboveOne[17] = kAboveOne;
    char blankMagic[16];
    std::memcpy(blankMagic, kProgramFileMagic, 16);
    blankMagic[15] = ' ';
    ASSERT_EQ(::mkfifo(file("fifo").c_str(), 0600), 0);
    writeBytes(file("major3.prog"), programFileV2("x", good, 3));
    writeBytes(file("blank.prog"), programFileV2("x", good, 2, 1, blankMagic));
    writeBytes(file("above.prog"), programFileV2("x", aboveOne));
    writeBytes(file("short.prog"), truncated(programFileV2("x", good), 500));
    // The file holds 144 values, more than a map's 32, but the reader stops at the major and never
    // gets to them.
    writeBytes(file("map1.cmap"),
               FileBuilder().header(kControllerMapFileMagic, 1, 1).values(good).bytes);
    writeBytes(file("badbank.bank"), bankFileV2(2, 128, kBankFileMagic, 127));

    struct Case {
        VstInt32 command;
        std::string file;
        const char* reason;
    };
    // The rows cover each failure text. A program file given to the bank or map command fails on
    // its magic before its version is looked at, so major3.prog is an invalid format there. The
    // row without a name uses the folder itself as the path.
    const std::vector<Case> cases = {
        {kLoadProgram, "major3.prog", "Unknown file ver."},
        {kLoadProgram, "blank.prog", "Invalid format"},
        {kLoadProgram, "above.prog", "Cannot load file"},
        {kLoadProgram, "short.prog", "Cannot load file"},
        {kLoadProgram, "fifo", "Cannot load file"},
        {kLoadProgram, "missing.prog", "Cannot load file"},
        {kLoadProgram, "", "Cannot load file"},
        {kLoadBank, "major3.prog", "Invalid format"},
        {kLoadBank, "badbank.bank", "Cannot load file"},
        {kLoadMap, "map1.cmap", "Unknown file ver."},
        {kLoadMap, "above.prog", "Invalid format"},
    };
    plugin->setProgram(5);
    // Edits a program value and a map entry, so that selecting program 5 again or restoring a
    // default map by mistake would show in the comparison.
    plugin->setParameter(Param::FilterCutoff, 0.25f);
    plugin->setParameter(Param::mapControl(6), 0.5f);
    const std::vector<float> before = allParameters();
    const std::string name = programName();
    const int records = editor.programRecords;
    const int maps = editor.controllerMaps;
    for (const Case& c : cases) {
        run(c.command, c.file.empty() ? folder.str() : file(c.file));
        expectStatus("File I/O error", c.reason);
        EXPECT_EQ(allParameters(), before) << c.file;
        EXPECT_EQ(programName(), name) << c.file;
        EXPECT_EQ(plugin->getProgram(), 5) << c.file;
        // Reads a program other than the selected one, to show that the store was not touched
        // either.
        EXPECT_EQ(indexedName(1), "Blue Dragon") << c.file;
    }
    // Unchanged counts show that the editor was not told of a new program or map for a load that
    // failed.
    EXPECT_EQ(editor.programRecords, records);
    EXPECT_EQ(editor.controllerMaps, maps);
}

TEST_F(FileCommands, SavingTheProgramAndLoadingItAgainBringsTheSavedValueBack) {
    plugin->setProgram(3);
    plugin->setParameter(Param::FilterCutoff, 0.625f);
    plugin->setProgramName("Saved Nebula");
    const std::string path = file("saved.prog");
    run(kSaveProgram, path);
    expectStatus("Program saved: A-4", nullptr);
    ASSERT_TRUE(dialog.saves.back());
    EXPECT_EQ(dialog.requests.back().title, "Save Program");
    EXPECT_EQ(dialog.requests.back().defaultExtension, "prog");
    EXPECT_TRUE(dialog.lockWasFree);
    // The file holds the program in force, edits and new name included, and not the stored program
    // 3.
    EXPECT_EQ(readBytes(path), encodeProgramFile(plugin->getCurrentProgram()));

    // Moves value and name away from what was saved, so finding them again below can only come
    // from the file.
    plugin->setParameter(Param::FilterCutoff, 0.1f);
    plugin->setProgramName("Changed");
    run(kLoadProgram, path);
    EXPECT_EQ(plugin->getParameter(Param::FilterCutoff), 0.625f);
    EXPECT_EQ(programName(), "Saved Nebula");
}

TEST_F(FileCommands, BanksSaveTheCurrentBankAndLoadIntoIt) {
    // Program 130 is slot 2 of bank B, which starts at 128, so the edits have to appear in record
    // 2 of the saved bank.
    plugin->setProgram(130);
    plugin->setParameter(Param::FilterCutoff, 0.375f);
    plugin->setProgramName("Edited In Slot");
    const std::string saved = file("saved.bank");
    run(kSaveBank, saved);
    expectStatus("Bank B saved", nullptr);
    EXPECT_EQ(dialog.requests.back().title, "Save Bank");
    auto back = std::make_unique<ProgramRecord[]>(128);
    ASSERT_EQ(readBank(readBytes(saved), back.get()), PresetReadStatus::loaded);
    EXPECT_STREQ(back[2].name, "Edited In Slot");  // the program in force, edits and all
    EXPECT_EQ(back[2].value[Param::FilterCutoff], 0.375f);
    EXPECT_TRUE(sameBytes(back[3], FactoryProgramTable::program(131)));

    const std::string other = file("other.bank");
    writeBytes(other, bankFileV2());
    // Raises the block count above 0, so the 0 expected after the load shows a reset and not an
    // engine that never ran.
    render();
    run(kLoadBank, other);
    expectStatus("Bank B loaded", nullptr);
    EXPECT_EQ(plugin->getProgram(), 130);
    EXPECT_EQ(plugin->blockCount(), 0u);  // selected again, as selection does
    EXPECT_EQ(programName(), "Bank Sound 3");
    // Slot 2 of the loaded bank was built with the offset 2 * 0.01 = 0.02.
    EXPECT_EQ(plugin->getParameter(Param::Osc1ModADepth),
              rampValues(144, 0.02f)[Param::Osc1ModADepth]);
    EXPECT_STREQ(editor.lastProgram.name, "Bank Sound 3");
    // The load replaces 128 to 255 and nothing else: both ends are checked, then the neighbours
    // 127 and 256.
    EXPECT_EQ(indexedName(128), "Bank Sound 1");
    EXPECT_EQ(indexedName(255), "Bank Sound 128");
    EXPECT_EQ(indexedName(127), "InitProg");
    EXPECT_EQ(indexedName(0), "Lavender Myst");
    EXPECT_EQ(indexedName(256), "InitProg");
    EXPECT_STREQ(FactoryProgramTable::program(128).name, "InitProg");  // the table stays
    // Selecting another slot takes its program from the replaced bank, so the load reached the
    // store and not just the program in force.
    plugin->setProgram(131);
    EXPECT_EQ(programName(), "Bank Sound 4");

    // The saved bank brings the edited program back into its slot.
    run(kLoadBank, saved);
    EXPECT_EQ(indexedName(130), "Edited In Slot");
    // The other slots of the saved bank held factory programs, so loading it also takes "Bank
    // Sound 1" out of slot 0 again.
    EXPECT_EQ(indexedName(128), "InitProg");
}

TEST_F(FileCommands, AVersionOneBankLoadsConverted) {
    FileBuilder builder;
    builder.header(kBankFileMagic, 1, 128);
    for (int p = 0; p < 128; ++p) {
        std::vector<float> earlier(70, 0.5f);
        earlier[0] = 0.4f;
        builder.name("Ver1 " + std::to_string(p + 1)).values(earlier).zeros(8);
    }
    writeBytes(file("old.bnk"), builder.bytes);
    // Bank D starts at 384, so 400 is slot 16, and the names count from 1: "Ver1 17".
    plugin->setProgram(400);
    run(kLoadBank, file("old.bnk"));
    expectStatus("Bank D loaded", nullptr);
    EXPECT_EQ(indexedName(384), "Ver1 1");
    EXPECT_EQ(programName(), "Ver1 17");
    EXPECT_EQ(plugin->getParameter(Param::Osc1Waveform), 0.125f);
}

TEST_F(FileCommands, ControllerMapsRoundTrip) {
    // Connects controller 7 to parameter 33, the filter cutoff. Controls are chosen from 129 steps
    // and parameters from 100, so the two halves of the map use different step counts.
    plugin->setParameter(Param::mapControl(0), indexToNormalized(7, 129));
    plugin->setParameter(Param::mapParameter(0), indexToNormalized(33, 100));
    const std::string path = file("map.cmap");
    run(kSaveMap, path);
    expectStatus("Controller Map saved", nullptr);
    EXPECT_EQ(dialog.requests.back().title, "Save Controller Map");
    EXPECT_EQ(readBytes(path).size(), 152u);

    // Overwrites both entries, so the values found after the load must have come from the file.
    plugin->setParameter(Param::mapControl(0), 0.005f);
    plugin->setParameter(Param::mapParameter(0), 0.995f);
    const int maps = editor.controllerMaps;
    run(kLoadMap, path);
    expectStatus("Controller Map loaded", nullptr);
    EXPECT_EQ(plugin->getParameter(Param::mapControl(0)), indexToNormalized(7, 129));
    EXPECT_EQ(plugin->getParameter(Param::mapParameter(0)), indexToNormalized(33, 100));
    EXPECT_EQ(editor.controllerMaps, maps + 1);
    EXPECT_EQ(editor.controllerMap[0], indexToNormalized(7, 129));

    // The loaded map drives the engine: controller 7 now moves the cutoff.
    plugin_rig::MidiList midi;
    midi.controller(0, 7, 127);
    // Queues the event; the render that follows lets the engine act on it. The highest controller
    // value, 127, has to arrive as exactly 1.0.
    plugin->processEvents(midi.list());
    render(64);
    EXPECT_EQ(plugin->getParameter(Param::FilterCutoff), 1.0f);
}

TEST_F(FileCommands, AFailedSaveSaysSoAndLeavesTheOldFile) {
    const std::string path = file("kept.prog");
    run(kSaveProgram, path);
    const Bytes old = readBytes(path);
    ASSERT_EQ(old.size(), 632u);
    plugin->setParameter(Param::FilterCutoff, 0.9f);
    for (VstInt32 command : {kSaveProgram, kSaveBank, kSaveMap}) {
        // Fails because the folder in the path does not exist; the save must not create it.
        run(command, file("missing-folder/x"));
        expectStatus("File I/O error", "Cannot save file");
        run(command, folder.str());  // a folder is no file to replace
        expectStatus("File I/O error", "Cannot save file");
    }
    // The saved file lies inside the folder that the loop names as a target, so it must survive
    // the attempts to write over that folder.
    EXPECT_EQ(readBytes(path), old);
}

TEST_F(FileCommands, CancelledMissingOrBrokenDialogsAndNoEditor) {
    plugin->setParameter(Param::FilterCutoff, 0.2f);
    const std::vector<float> before = allParameters();

    dialog.outcome = FileDialogResult::Outcome::cancelled;
    // A cancelled dialog is no error: no text is shown, for loads and saves alike.
    for (VstInt32 command :
         {kLoadProgram, kLoadBank, kLoadMap, kSaveProgram, kSaveBank, kSaveMap}) {
        run(command, "");
        EXPECT_FALSE(editor.lastStatus().firstSet) << command;  // only cleared
    }
    dialog.outcome = FileDialogResult::Outcome::unavailable;
    for (VstInt32 command : {kLoadProgram, kSaveBank}) {
        run(command, "");
        expectStatus("No file dialog", "Install zenity");
    }
    dialog.outcome = FileDialogResult::Outcome::failed;
    run(kLoadMap, "");
    expectStatus("File I/O error", "Dialog failed");
    EXPECT_EQ(allParameters(), before);
    // rmdir succeeds only on an empty folder, so this call is itself the check. The folder is made
    // again below for the rest of the test.
    EXPECT_EQ(::rmdir(folder.str().c_str()), 0);  // nothing was written

    ::mkdir(folder.str().c_str(), 0700);
    dialog.outcome = FileDialogResult::Outcome::chosen;
    // Counted before the editor is removed. An unchanged count shows that the commands end before
    // they ask for a file.
    const std::size_t asked = dialog.requests.size();
    plugin->setEditorInterface(nullptr);  // no editor window: no file command
    for (VstInt32 command : {kLoadProgram, kSaveProgram, kSaveBank, kSaveMap}) {
        run(command, file("never.prog"));
    }
    // A missing file reads as no bytes, so this also covers the save commands that were given this
    // path.
    EXPECT_EQ(dialog.requests.size(), asked);
    EXPECT_TRUE(readBytes(file("never.prog")).empty());
}

TEST_F(FileCommands, CopyAndPasteAroundALoadedProgram) {
    plugin->setProgram(200);
    plugin->setParameter(Param::FilterCutoff, 0.4f);
    plugin->setProgramName("Clip");
    // Copies the program in force with its edits, so the clipboard holds "Clip" before the file
    // replaces it.
    plugin->setProgram(-1);  // COPY
    writeBytes(file("other.prog"), programFileV2("Other", rampValues(144)));
    run(kLoadProgram, file("other.prog"));
    ASSERT_EQ(programName(), "Other");
    render();
    // Above 0 after the render, so an equal count after the paste shows that pasting does not
    // reset the engine.
    const uint32_t blocks = plugin->blockCount();
    plugin->setProgram(-2);  // PASTE
    EXPECT_EQ(programName(), "Clip");
    EXPECT_EQ(plugin->getParameter(Param::FilterCutoff), 0.4f);
    EXPECT_EQ(plugin->getProgram(), 200);
    EXPECT_EQ(plugin->blockCount(), blocks);
    EXPECT_STREQ(editor.lastProgram.name, "Clip");
}

TEST_F(FileCommands, FilesLoadAndSaveWhileTheAudioThreadRenders) {
    writeBytes(file("a.prog"), programFileV2("Loaded A", rampValues(144)));
    writeBytes(file("b.bank"), bankFileV2());
    float map[32];
    // The first 16 entries are controls with 129 steps, the last 16 parameters with 100. map[31]
    // is step 15 of 100, or 0.155, and is read back below as mapParameter(15).
    for (int i = 0; i < 32; ++i) map[i] = indexToNormalized(i % 16, i < 16 ? 129 : 100);
    writeBytes(file("c.cmap"), encodeControllerMapFile(map));
    // The check is switched off because the audio thread may itself hold the lock when try_lock is
    // called, which would say nothing about the command.
    dialog.stateLock = nullptr;  // the dialog runs on this thread only

    std::atomic<bool> stop{false};
    std::atomic<int> blocks{0};
    // Renders without a pause until told to stop, so that loads and saves on the test's thread
    // meet rendering at varied moments.
    std::thread audio([&] {
        plugin_rig::StereoBuffer buffer(64);
        while (!stop.load()) {
            plugin->processReplacing(nullptr, buffer.outputs(), 64);
            blocks.fetch_add(1);
        }
    });
    for (int round = 0; round < 5; ++round) {
        run(kLoadProgram, file("a.prog"));
        run(kSaveProgram, file("saved.prog"));
        run(kLoadBank, file("b.bank"));
        run(kSaveBank, file("saved.bank"));
        run(kLoadMap, file("c.cmap"));
        run(kSaveMap, file("saved.cmap"));
    }
    stop.store(true);
    // The results are read after the audio thread has ended, so nothing else is using the plug-in
    // by then.
    audio.join();
    EXPECT_GT(blocks.load(), 0);
    // Each round loads the bank after the program, and selecting slot 0 again replaces "Loaded A"
    // with the bank's first program.
    EXPECT_EQ(programName(), "Bank Sound 1");
    EXPECT_EQ(plugin->getParameter(Param::mapParameter(15)), map[31]);
    EXPECT_EQ(readBank(readBytes(file("saved.bank")), std::make_unique<ProgramRecord[]>(128).get()),
              PresetReadStatus::loaded);
}

// ---- dialogs that stay open while the host goes on ------------------------------

class OpenDialogs : public FileCommands {
protected:
    void SetUp() override {
        FileCommands::SetUp();
        // Replaces the dialog that answers at once with one that stays open until a test sets
        // answered.
        plugin->setFileDialog(&later);
        // A window for the dialog to belong to: the base editor keeps the
        // parent window the host hands to effEditOpen.
        plugin->setEditor(new AEffEditor(plugin.get()));
        dispatch(effEditOpen, kHostWindow);
        writeBytes(file("lead.prog"), programFileV2("Later Lead", rampValues(144)));
    }
    VstIntPtr dispatch(VstInt32 opcode, std::uintptr_t window = 0) {
        // Goes through the record's dispatcher, the way a host reaches the plug-in, rather than
        // calling the editor directly. The window number travels in the pointer argument.
        AEffect* effect = plugin->getAeffect();
        return effect->dispatcher(effect, opcode, 0, 0, reinterpret_cast<void*>(window), 0.0f);
    }
    // An open dialog is polled from the idle calls, so a command finishes in an idle that comes
    // after the answer.
    void idle(int times = 1) {
        for (int i = 0; i < times; ++i) dispatch(effEditIdle);
    }

    // Compared with the owner in each request, and given to zenity in decimal as
    // --attach=44040215.
    static constexpr std::uintptr_t kHostWindow = 0x2a00017;
    // A member of the derived class dies before those of the base, the plug-in among them.
    // TearDown has already destroyed the plug-in by then, so its pointer to this dialog is not
    // left behind.
    test_dialogs::LaterDialog later;
};

TEST_F(OpenDialogs, TheCommandReturnsAtOnceAndFinishesInTheIdleAfterTheAnswer) {
    later.path = file("lead.prog");
    plugin->setProgram(kLoadProgram);
    ASSERT_EQ(later.requests.size(), 1u);
    EXPECT_EQ(later.requests[0].ownerWindow, kHostWindow);
    EXPECT_EQ(later.requests[0].title, "Load Program");
    EXPECT_TRUE(plugin->isFileDialogOpen());

    // While the user chooses, idles pass, audio renders and nothing changes.
    idle(5);
    // Ten internal blocks of audio while the dialog is open, to show that a waiting command does
    // not hold up rendering.
    render(640);
    EXPECT_GT(plugin->blockCount(), 0u);
    EXPECT_EQ(programName(), "Lavender Myst");
    EXPECT_GE(later.polls, 5);

    // A second command is refused and asks nobody.
    for (VstInt32 command : {kSaveBank, kLoadMap}) {
        plugin->setProgram(command);
        expectStatus(kDialogOpenText, kAnswerDialogText);
    }
    // Still the first request: the refused commands changed the status text but opened no dialog.
    EXPECT_EQ(later.requests.size(), 1u);

    // Setting the answer changes nothing by itself; the load happens in the idle below, which
    // finds it.
    later.answered = true;
    idle();
    EXPECT_FALSE(plugin->isFileDialogOpen());
    EXPECT_EQ(programName(), "Later Lead");
    expectStatus("Program loaded: A-1", nullptr);
    EXPECT_EQ(later.closedUnanswered, 0);

    // The next command opens its own dialog.
    later.answered = false;
    plugin->setProgram(kSaveProgram);
    EXPECT_EQ(later.requests.size(), 2u);
    EXPECT_EQ(later.requests[1].title, "Save Program");
}

TEST_F(OpenDialogs, ClosingTheWindowOrUnloadingEndsTheDialogAndAppliesNothing) {
    later.path = file("lead.prog");
    plugin->setProgram(kLoadProgram);
    dispatch(effEditClose);
    // Counts sessions that ended without an answer, so closing the window must drop the session
    // and not just hide it.
    EXPECT_EQ(later.closedUnanswered, 1);
    EXPECT_FALSE(plugin->isFileDialogOpen());
    // The answer comes too late here: the session is gone, so the idles have nothing to poll and
    // the program stays.
    later.answered = true;
    idle(3);
    EXPECT_EQ(programName(), "Lavender Myst");

    // Open again: a new command works; with the window closed the dialog
    // has no owner.
    plugin->setProgram(kLoadProgram);
    EXPECT_EQ(later.requests.back().ownerWindow, 0u);
    // answered is still true from above, so a single idle completes this load.
    idle();
    EXPECT_EQ(programName(), "Later Lead");

    later.answered = false;
    plugin->setProgram(kSaveBank);
    ASSERT_TRUE(plugin->isFileDialogOpen());
    // Follows the order of TearDown, detaching the editor before the plug-in goes, but this time
    // with a dialog still open.
    plugin->setEditorInterface(nullptr);
    plugin.reset();
    EXPECT_EQ(later.closedUnanswered, 2);
    // The path of the abandoned bank save is lead.prog. Its 632 bytes show that it is still the
    // program file and no bank was written over it.
    EXPECT_TRUE(readBytes(file("lead.prog")).size() == 632u);
    // TearDown calls through this pointer, so it must not stay null.
    plugin = std::make_unique<plugin_rig::InspectablePlugin>();
}

// A stand-in for zenity that writes its arguments and its process id, then
// waits (as a dialog does) until it is ended.
TEST_F(OpenDialogs, ZenityIsAttachedToTheHostWindowAndEndedAndReapedWithIt) {
    const std::string program = file("zenity");
    const std::string arguments = file("arguments");
    const std::string pidFile = file("pid");
    {
        // The inner scope closes the script before it is run; a file still open for writing can be
        // refused as busy.
        std::ofstream script(program);
        // The process id is written to a temporary name and then moved, so a reader never finds a
        // half-written number. exec lets sleep take over the shell's process, so that id stays the
        // one to end.
        script << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << arguments << "'\necho $$ > '" << pidFile
               << ".tmp'\nmv '" << pidFile << ".tmp' '" << pidFile << "'\nexec sleep 30\n";
    }
    ::chmod(program.c_str(), 0700);
    const char* display = std::getenv("DISPLAY");
    // Copied into a string because the setenv call below may invalidate the pointer that getenv
    // returned.
    const std::string savedDisplay = display != nullptr ? display : "";
    ::setenv("DISPLAY", ":77", 1);
    ZenityFileDialog zenity(program);
    plugin->setFileDialog(&zenity);

    const auto started = std::chrono::steady_clock::now();
    plugin->setProgram(kLoadBank);
    idle(3);
    // The script sleeps for 30 seconds, so finishing within 5 shows that neither the command nor
    // the idles wait for it.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_TRUE(plugin->isFileDialogOpen());
    pid_t child = 0;
    // The script starts in its own time, so the test looks for the file up to 500 times, 10 ms
    // apart, about 5 seconds in all.
    for (int i = 0; i < 500 && child == 0; ++i) {
        std::ifstream in(pidFile);
        if (!(in >> child)) {
            child = 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ASSERT_GT(child, 0);
    // Signal 0 delivers nothing and only tells whether the process exists.
    EXPECT_EQ(::kill(child, 0), 0);  // the dialog is up
    // The script writes its arguments before its process id, so they are complete once the id has
    // been read.
    std::ifstream argumentFile(arguments);
    const std::string calls((std::istreambuf_iterator<char>(argumentFile)),
                            std::istreambuf_iterator<char>());
    // The script prints one argument to a line, so this text also demands that the three stand
    // next to each other in this order.
    EXPECT_NE(
        calls.find("--title=Load Bank\n--modal\n--attach=" + std::to_string(kHostWindow) + "\n"),
        std::string::npos)
        << calls;

    dispatch(effEditClose);
    EXPECT_FALSE(plugin->isFileDialogOpen());
    // Gone and reaped: not even a zombie is left.
    EXPECT_EQ(::kill(child, 0), -1);
    // A child that has ended but was not waited for would still be found by kill. ESRCH therefore
    // shows that the plug-in collected it before effEditClose returned.
    EXPECT_EQ(errno, ESRCH);
    // Tells a variable that was unset from one that was empty, so later tests find the environment
    // as it was.
    if (display != nullptr) {
        ::setenv("DISPLAY", savedDisplay.c_str(), 1);
    } else {
        ::unsetenv("DISPLAY");
    }
    EXPECT_EQ(plugin->getProgram(), 0);
}

}  // namespace
