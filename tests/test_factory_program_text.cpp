// The factory program text and its build-time compiler: a good text becomes
// the table's source, and every kind of malformed entry is refused with a
// message that names the file and the line.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/TempFolder.h"

namespace {

// Runs the compiler as a separate process and judges it by what a build would see: its exit
// status, its stderr and the file it writes. The fixture's compile() puts a text into a temporary
// folder, runs the command through the shell and reads both results back into this struct. One
// test checks a text that is accepted, the other feeds in a table of texts with one mistake each.
struct CompileResult {
    int status = -1;
    std::string messages;  // what the compiler wrote to stderr
    std::string source;    // the generated file, empty when none was written
};

class ProgramTextCompiler : public ::testing::Test {
protected:
    // Compiles a text of two programs (numbers 0 and 1).
    CompileResult compile(const std::string& text) {
        const std::string input = folder.file("programs.txt");
        const std::string output = folder.file("programs.cpp");
        const std::string messages = folder.file("messages.txt");
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the compiler reads it.
        std::ofstream(input) << text;
        // The file names repeat from one call to the next, so a table left by an earlier call
        // would look like output of a run that failed.
        std::remove(output.c_str());
        const std::string command = std::string("'") + FACTORY_PROGRAM_COMPILER_PATH +
                                    "' --programs 2 '" + input + "' '" + output + "' 2> '" +
                                    messages + "'";
        CompileResult result;
        const int raw = std::system(command.c_str());
        // The exit code exists only after a normal exit; a run ended by a signal becomes -1, which
        // matches neither the 0 nor the 1 the tests expect.
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.messages = readFile(messages);
        result.source = readFile(output);
        return result;
    }

    static std::string readFile(const std::string& path) {
        // A missing file reads as an empty string, which is how an unwritten table shows up in the
        // result.
        std::ifstream file(path);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    TempFolder folder{"program-text"};
};

TEST_F(ProgramTextCompiler, GoodTextBecomesTheTableWithCommentsIgnored) {
    const CompileResult result = compile(
        "# bank\n"
        "[0] First Sound\n"
        "F.Freq = 0.25   # 1.0 kHz\n"
        "M1 Depth = 1\n"
        "Amp CN = 0.375\n"
        "- = 0\n"
        "\n"
        "[1]   Second  \n");
    ASSERT_EQ(result.status, 0) << result.messages;
    EXPECT_EQ(result.messages, "");
    // Names turn into parameter numbers: F.Freq is 33, M1 Depth 83 and Amp CN 42. Renumbering the
    // parameters breaks these three lines.
    EXPECT_NE(result.source.find("{33, 0.25f}"), std::string::npos) << result.source;
    EXPECT_NE(result.source.find("{83, 1.0f}"), std::string::npos) << result.source;
    EXPECT_NE(result.source.find("{42, 0.375f}"), std::string::npos) << result.source;
    // Four assignments give a count of 3, because the reserved "- = 0" is accepted but not stored.
    EXPECT_NE(result.source.find("{\"First Sound\", kValues0, 3}"), std::string::npos);
    EXPECT_NE(result.source.find("{\"Second\", nullptr, 0}"), std::string::npos);
}

TEST_F(ProgramTextCompiler, MalformedEntriesFailNamingTheLine) {
    // Line numbers count from 1. A missing program has no line of its own, so the last line, 2, is
    // expected. The long name has 25 characters, one over the limit.
    const struct {
        const char* what;
        std::string text;
        int line;
        const char* message;
    } cases[] = {
        {"unknown name", "[0] A\nF.Frq = 0.5\n[1] B\n", 2, "unknown parameter 'F.Frq'"},
        {"value above 1", "[0] A\n[1] B\nF.Res = 1.5\n", 3, "outside 0..1"},
        {"negative value", "[0] A\nPW1 = -0.1\n[1] B\n", 2, "outside 0..1"},
        {"not a number", "[0] A\nPW1 = half\n[1] B\n", 2, "is not a number"},
        {"trailing text", "[0] A\nPW1 = 0.5x\n[1] B\n", 2, "is not a number"},
        {"no value", "[0] A\nPW1 =\n[1] B\n", 2, "is not a number"},
        {"reserved not 0", "[0] A\n- = 0.5\n[1] B\n", 2, "reserved parameters stay 0"},
        {"no name", "[0] A\n[1]\n", 2, "program 1 has no name"},
        {"name too long", "[0] A name of twenty-five cha\n[1] B\n", 1, "longer than 24"},
        {"controller map", "[0] A\nCMap01 = 0.5\n[1] B\n", 2, "not a program parameter"},
        {"set twice", "[0] A\nPW1 = 0.5\nPW1 = 0.6\n[1] B\n", 3, "set twice"},
        {"program twice", "[0] A\n[1] B\n[1] C\n", 3, "given twice"},
        {"program missing", "[0] A\n\n", 2, "programs missing: 1"},
        {"number too big", "[0] A\n[2] B\n[1] C\n", 2, "outside 0..1"},
        {"bad header", "[x] A\n[1] B\n", 1, "expected a program header"},
        {"value first", "PW1 = 0.5\n[0] A\n[1] B\n", 1, "before the first program header"},
        {"no equals sign", "[0] A\nPW1 0.5\n[1] B\n", 2, "expected 'ShortName = value'"},
    };
    for (const auto& c : cases) {
        const CompileResult result = compile(c.text);
        EXPECT_EQ(result.status, 1) << c.what;
        const std::string where = "programs.txt:" + std::to_string(c.line) + ": ";
        EXPECT_NE(result.messages.find(where), std::string::npos)
            << c.what << ": " << result.messages;
        EXPECT_NE(result.messages.find(c.message), std::string::npos)
            << c.what << ": " << result.messages;
        EXPECT_EQ(result.source, "") << c.what << ": no table is written";
    }
}

}  // namespace
