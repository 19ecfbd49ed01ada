// File input, atomic saving, child processes and the zenity dialog on their
// own, on files the tests make in a private temporary folder; the dialog's
// window under an Xvfb server of the tests' own.

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/AtomicFileWrite.h"
#include "platform/files/ByteSource.h"
#include "platform/files/ChildProcess.h"
#include "platform/files/DialogWindowAttacher.h"
#include "platform/files/InputFile.h"
#include "platform/files/ZenityFileDialog.h"
#include "tests/support/TempFolder.h"
// Last: Xlib's macros.
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include "tests/support/XvfbDisplayTest.h"

namespace {

// The stream is flushed and closed on return, so the text can be read, or run as a script, right
// after the call.
void writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The mask drops the file type bits and keeps the permission bits. If stat fails, the zeroed
// struct makes the result 0.
mode_t modeOf(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// ---- exact reads ------------------------------------------------------------

TEST(MemoryByteSource, DeliversExactSizesAndFailsShortReads) {
    // No terminating zero here, so sizeof is exactly the 5 bytes to deliver.
    const char data[] = {'a', 'b', 'c', 'd', 'e'};
    MemoryByteSource source(data, sizeof data);
    char out[4] = {};
    ASSERT_TRUE(source.readExact(out, 2));
    EXPECT_EQ(std::string(out, 2), "ab");
    // A read of nothing succeeds and must not move the position: 3 bytes are still left for the
    // next line.
    EXPECT_TRUE(source.readExact(out, 0));
    EXPECT_FALSE(source.readExact(out, 4));  // only 3 left
    // A short read uses up what was left: 3 bytes remained, 4 were asked for, and now 0 remain, so
    // even a single byte fails afterwards.
    EXPECT_EQ(source.remaining(), 0u);
    EXPECT_FALSE(source.readExact(out, 1));
}

TEST(InputFile, ReadsARegularFileInExactSizes) {
    TempFolder folder{"quorvel-files"};
    writeText(folder.file("data"), "0123456789");
    InputFile file;
    ASSERT_TRUE(file.open(folder.file("data").c_str()));
    char out[8] = {};
    ASSERT_TRUE(file.readExact(out, 6));
    EXPECT_EQ(std::string(out, 6), "012345");
    EXPECT_FALSE(file.readExact(out, 5));  // 4 bytes remain: a short read fails
    file.close();
    EXPECT_FALSE(file.isOpen());
    // A closed file must refuse reads instead of using its former descriptor.
    EXPECT_FALSE(file.readExact(out, 1));
}

TEST(InputFile, RefusesWhatIsNotARegularFileWithoutBlocking) {
    TempFolder folder{"quorvel-files"};
    const std::string fifo = folder.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ::mkdir(folder.file("folder").c_str(), 0700);
    const std::string link = folder.file("link-to-fifo");
    ASSERT_EQ(::symlink(fifo.c_str(), link.c_str()), 0);

    const auto start = std::chrono::steady_clock::now();
    for (const std::string& path :
         {fifo, link, folder.file("folder"), std::string("/dev/null"), std::string("/dev/zero"),
          folder.file("missing"), std::string("")}) {
        InputFile file;
        EXPECT_FALSE(file.open(path.c_str())) << path;
        EXPECT_FALSE(file.isOpen()) << path;
    }
    // A FIFO without a writer would block a plain open for ever.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

// ---- atomic saving ----------------------------------------------------------

TEST(WriteFileAtomically, CreatesAndReplacesFilesLeavingNoTemporaryFile) {
    TempFolder folder{"quorvel-files"};
    const std::string path = folder.file("out.bin");
    ASSERT_TRUE(writeFileAtomically(path.c_str(), "first", 5));
    EXPECT_EQ(readText(path), "first");
    ::chmod(path.c_str(), 0640);
    // The new text is longer than the old one, and the file was given mode 0640 in between, so
    // both content and permissions must come out right in one replacement.
    ASSERT_TRUE(writeFileAtomically(path.c_str(), "second!", 7));
    EXPECT_EQ(readText(path), "second!");
    EXPECT_EQ(modeOf(path), 0640u);  // the permissions of the replaced file stay
    // Comparing the whole listing catches a left-over temporary file whatever its name is.
    EXPECT_EQ(folderEntries(folder.str()), std::set<std::string>{"out.bin"});
}

TEST(WriteFileAtomically, FollowsASymbolicLinkAndKeepsIt) {
    TempFolder folder{"quorvel-files"};
    const std::string real = folder.file("real");
    const std::string link = folder.file("link");
    writeText(real, "old");
    ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
    // Renaming a new file onto the link's own name would turn the link into a regular file and
    // leave "old" in the target; the checks below tell these apart.
    ASSERT_TRUE(writeFileAtomically(link.c_str(), "new", 3));
    struct stat info {};
    // lstat looks at the link itself, where stat would report the target.
    ASSERT_EQ(::lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(readText(real), "new");
}

TEST(WriteFileAtomically, RefusesTargetsThatAreNotRegularFiles) {
    TempFolder folder{"quorvel-files"};
    ::mkdir(folder.file("folder").c_str(), 0700);
    writeText(folder.file("folder/inside"), "kept");
    ::mkfifo(folder.file("fifo").c_str(), 0600);
    for (const std::string& path : {folder.file("folder"), folder.file("fifo"),
                                    folder.file("no-such-folder/file"), std::string("")}) {
        EXPECT_FALSE(writeFileAtomically(path.c_str(), "x", 1)) << path;
    }
    EXPECT_EQ(readText(folder.file("folder/inside")), "kept");
    EXPECT_EQ(folderEntries(folder.str()).size(), 2u);
}

TEST(WriteFileAtomically, AFailedWriteLeavesTheOldFileAsItWas) {
    TempFolder folder{"quorvel-files"};
    const std::string path = folder.file("kept.bin");
    const std::string old(300, 'o');
    writeText(path, old);

    // A file size limit below the new content makes write() fail part-way,
    // as a full disk would.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const std::string replacement(1000, 'n');
    const bool saved_ok = writeFileAtomically(path.c_str(), replacement.data(), replacement.size());
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved_ok);
    EXPECT_EQ(readText(path), old);
    EXPECT_EQ(folderEntries(folder.str()), std::set<std::string>{"kept.bin"});
}

// ---- child processes --------------------------------------------------------

TEST(ChildProcess, PassesEveryArgumentAsItIsWithoutAShell) {
    const std::string printf = findProgram("printf");
    ASSERT_FALSE(printf.empty());
    const std::vector<std::string> arguments{"[%s]\\n", "two words", "$HOME", "a;b",
                                             "'q'",     "*",         ""};
    const ChildProcessResult result = runChildProcess(printf, arguments);
    ASSERT_TRUE(result.started);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.output, "[two words]\n[$HOME]\n[a;b]\n['q']\n[*]\n[]\n");
}

TEST(ChildProcess, ReportsExitStatusAndPrograms) {
    // A non-zero exit is a result, not a failure to start, so the two are reported apart.
    const ChildProcessResult failing = runChildProcess(findProgram("false"), {});
    EXPECT_TRUE(failing.started);
    EXPECT_EQ(failing.exitStatus, 1);

    // Standard input is /dev/null, so a reader of it ends at once.
    const ChildProcessResult cat = runChildProcess(findProgram("cat"), {});
    EXPECT_TRUE(cat.started);
    EXPECT_EQ(cat.output, "");

    EXPECT_FALSE(runChildProcess("/no/such/program", {}).started);
    EXPECT_TRUE(findProgram("no-such-program-quorvel").empty());
    // A name with a slash is taken as a path and comes back unchanged instead of being searched
    // for.
    EXPECT_EQ(findProgram("/bin/sh"), "/bin/sh");

    // The last argument caps the collected output: 4 of the 10 printed bytes are kept.
    const ChildProcessResult capped = runChildProcess(findProgram("printf"), {"0123456789"}, 4);
    EXPECT_EQ(capped.output, "0123");
}

TEST(RunningChildProcess, PollNeverWaitsAndTerminateEndsAndReapsTheChild) {
    RunningChildProcess sleeper;
    ASSERT_TRUE(sleeper.start(findProgram("sleep"), {"30"}));
    const pid_t child = sleeper.processId();
    const auto before = std::chrono::steady_clock::now();
    for (int i = 0; i < 10; ++i) {
        EXPECT_FALSE(sleeper.poll());
    }
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(1));
    EXPECT_TRUE(sleeper.isRunning());
    EXPECT_EQ(::kill(child, 0), 0);
    sleeper.terminate();
    EXPECT_FALSE(sleeper.isRunning());
    EXPECT_EQ(::kill(child, 0), -1);  // no zombie either
    EXPECT_EQ(errno, ESRCH);

    // A child that ends by itself is taken up by a later poll, output and all.
    RunningChildProcess quick;
    ASSERT_TRUE(quick.start(findProgram("printf"), {"done"}));
    bool ended = false;
    for (int i = 0; i < 500 && !ended; ++i) {
        ended = quick.poll();
        if (!ended) ::usleep(10000);
    }
    ASSERT_TRUE(ended);
    EXPECT_EQ(quick.result().exitStatus, 0);
    EXPECT_EQ(quick.result().output, "done");

    RunningChildProcess missing;
    EXPECT_FALSE(missing.start("/no/such/program", {}));
    EXPECT_FALSE(missing.poll());
}

// ---- the zenity dialog, with a stand-in program ----------------------------

// A stand-in for zenity: records its arguments one per line, answers a file
// selection with ANSWER (exit code CODE) and a question with QUESTION_CODE.
class ZenityStandIn {
public:
    // Installs a script at once, so the program exists before a test sets its own answer; this one
    // prints an empty line and exits with 0.
    ZenityStandIn() {
        program = folder.file("zenity");
        log = folder.file("arguments.log");
        setAnswer("", 0);
    }

    // Replaces the script but not the log, so calls() also covers calls made before the change.
    // The answer stands between single quotes in the script and so must not contain one. The
    // default questionCode of 1 declines a question.
    void setAnswer(const std::string& answer, int code, int questionCode = 1) {
        std::ostringstream script;
        // One argument per line keeps arguments with spaces recognisable, and "--" closes each
        // call. The log is written before any exit, so questions are recorded too. The answer is
        // printed even when the code is not 0.
        script << "#!/bin/sh\n"
               << "for a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" << log << "'\n"
               << "echo '--' >> '" << log << "'\n"
               << "if [ \"$1\" = --question ]; then exit " << questionCode << "; fi\n"
               << "printf '%s\\n' '" << answer << "'\n"
               << "exit " << code << "\n";
        // A newly written file has no execute permission, so the mode has to be set after it.
        writeText(program, script.str());
        ::chmod(program.c_str(), 0700);
    }

    std::string calls() const { return readText(log); }

    TempFolder folder{"quorvel-files"};
    std::string program;
    std::string log;
};

class ZenityFileDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        // Copied into a string because the setenv call below may invalidate the pointer from
        // getenv.
        savedDisplay = display != nullptr ? display : "";
        // Keeps an unset variable apart from an empty one, so TearDown can restore either state.
        hadDisplay = display != nullptr;
        ::setenv("DISPLAY", ":77", 1);
    }
    void TearDown() override {
        if (hadDisplay) {
            ::setenv("DISPLAY", savedDisplay.c_str(), 1);
        } else {
            ::unsetenv("DISPLAY");
        }
    }

    static FileDialogRequest request() {
        FileDialogRequest r;
        r.title = "Load Program";
        r.filters = {{"Quorvel Programs(*.prog)", "*.prog"}, {"All Files(*.*)", "*.*"}};
        r.defaultExtension = "prog";
        return r;
    }

    // GoogleTest builds a new fixture for each test, so every test starts with its own folder and
    // an empty log.
    ZenityStandIn zenity;
    std::string savedDisplay;
    bool hadDisplay = false;
};

TEST_F(ZenityFileDialogTest, OpenPassesTitleAndFiltersAndReturnsTheChosenPath) {
    zenity.setAnswer("/some where/a b.prog", 0);
    ZenityFileDialog dialog(zenity.program);
    const FileDialogResult result = dialog.chooseFileToOpen(request());
    EXPECT_EQ(result.outcome, FileDialogResult::Outcome::chosen);
    EXPECT_EQ(result.path, "/some where/a b.prog");
    // Comparing the complete log fixes the order and shows that nothing else is passed, such as
    // the default extension. The final "--" is the script's end mark, not an argument.
    EXPECT_EQ(zenity.calls(),
              "--file-selection\n--title=Load Program\n"
              "--file-filter=Quorvel Programs(*.prog) | *.prog\n"
              "--file-filter=All Files(*.*) | *.*\n--\n");
}

TEST_F(ZenityFileDialogTest, SaveAsksBeforeOverwritingAndIsModalForItsOwner) {
    zenity.setAnswer("/tmp/x.prog", 0);
    ZenityFileDialog dialog(zenity.program);
    FileDialogRequest r = request();
    r.ownerWindow = 4242;
    const FileDialogResult result = dialog.chooseFileToSave(r);
    EXPECT_EQ(result.outcome, FileDialogResult::Outcome::chosen);
    EXPECT_EQ(result.path, "/tmp/x.prog");
    const std::string calls = zenity.calls();
    // The search text joins neighbouring lines of the log, so it also checks that the two options
    // follow each other.
    EXPECT_NE(calls.find("--save\n--confirm-overwrite\n"), std::string::npos);
    EXPECT_NE(calls.find("--modal\n--attach=4242\n"), std::string::npos);
}

TEST_F(ZenityFileDialogTest, SaveAddsTheDefaultExtensionAndAsksAgainForAnExistingFile) {
    // The typed name has no extension, so zenity's own overwrite check looks at "typed" while the
    // file to be written is "typed.prog". The dialog has to check that second name itself.
    const std::string typed = zenity.folder.file("typed");
    zenity.setAnswer(typed, 0);
    ZenityFileDialog dialog(zenity.program);
    FileDialogResult result = dialog.chooseFileToSave(request());
    EXPECT_EQ(result.outcome, FileDialogResult::Outcome::chosen);
    EXPECT_EQ(result.path, typed + ".prog");
    EXPECT_EQ(zenity.calls().find("--question"), std::string::npos);  // nothing to replace

    writeText(typed + ".prog", "old");
    zenity.setAnswer(typed, 0, 1);  // the user declines the replacement
    result = dialog.chooseFileToSave(request());
    EXPECT_EQ(result.outcome, FileDialogResult::Outcome::cancelled);
    // Without markup, characters such as & or < in a file name are shown as they are. The log is
    // cumulative, so only this first question can be proved by searching it.
    EXPECT_NE(zenity.calls().find("--question\n--no-markup\n"), std::string::npos);

    zenity.setAnswer(typed, 0, 0);  // the user accepts it
    result = dialog.chooseFileToSave(request());
    EXPECT_EQ(result.outcome, FileDialogResult::Outcome::chosen);
    EXPECT_EQ(result.path, typed + ".prog");
}

TEST_F(ZenityFileDialogTest, OutcomesOfCancelFailureAndMissingDialog) {
    struct Case {
        const char* answer;
        int code;
        FileDialogResult::Outcome expected;
    };
    // Code 1 is a cancel, and so is 0 with an empty name. Any other code is a failure even though
    // the script printed "/x".
    const Case cases[] = {
        {"", 1, FileDialogResult::Outcome::cancelled},
        {"", 0, FileDialogResult::Outcome::cancelled},  // OK with no name
        {"/x", 5, FileDialogResult::Outcome::failed},
        {"/x", 255, FileDialogResult::Outcome::failed},
    };
    ZenityFileDialog dialog(zenity.program);
    for (const Case& c : cases) {
        zenity.setAnswer(c.answer, c.code);
        const FileDialogResult result = dialog.chooseFileToOpen(request());
        EXPECT_EQ(result.outcome, c.expected) << c.code;
        // The path stays empty for every outcome but a choice, so the "/x" printed with codes 5
        // and 255 must not leak out.
        EXPECT_TRUE(result.path.empty());
    }

    // Two ways to be unavailable: a full path to no file, and a bare name the program search does
    // not find.
    ZenityFileDialog missing(zenity.folder.file("no-zenity-here"));
    EXPECT_EQ(missing.chooseFileToOpen(request()).outcome, FileDialogResult::Outcome::unavailable);
    ZenityFileDialog missingInPath("no-such-dialog-program-quorvel");
    EXPECT_EQ(missingInPath.chooseFileToSave(request()).outcome,
              FileDialogResult::Outcome::unavailable);

    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    // The program works and would answer "/x", so only the absent display variables can cause the
    // outcome.
    zenity.setAnswer("/x", 0);
    EXPECT_EQ(dialog.chooseFileToOpen(request()).outcome, FileDialogResult::Outcome::unavailable);
}

TEST_F(ZenityFileDialogTest, AnswersSurviveAHostThatIgnoresChildProcesses) {
    // With SIGCHLD ignored the system reaps the child itself and its exit
    // status is gone; the printed name is then the answer.
    auto* previous = std::signal(SIGCHLD, SIG_IGN);
    ZenityFileDialog dialog(zenity.program);
    zenity.setAnswer("/chosen.prog", 0);
    const FileDialogResult chosen = dialog.chooseFileToOpen(request());
    // With the exit code lost, an empty answer is what marks the cancel.
    zenity.setAnswer("", 1);
    const FileDialogResult cancelled = dialog.chooseFileToOpen(request());
    // The setting holds for the whole process, so it is put back as soon as both results are in,
    // before later tests start children.
    std::signal(SIGCHLD, previous);
    EXPECT_EQ(chosen.outcome, FileDialogResult::Outcome::chosen);
    EXPECT_EQ(chosen.path, "/chosen.prog");
    EXPECT_EQ(cancelled.outcome, FileDialogResult::Outcome::cancelled);
}

TEST_F(ZenityFileDialogTest, OpeningReturnsAtOnceAndDeletingTheSessionEndsZenity) {
    const std::string program = zenity.folder.file("slow-zenity");
    const std::string pidFile = zenity.folder.file("pid");
    writeText(program, "#!/bin/sh\necho $$ > '" + pidFile + ".tmp'\nmv '" + pidFile + ".tmp' '" +
                           pidFile + "'\nexec sleep 30\n");
    ::chmod(program.c_str(), 0700);
    ZenityFileDialog dialog(program);
    auto session = dialog.openToSave(request());
    FileDialogResult result;
    EXPECT_FALSE(session->poll(result));
    pid_t child = 0;
    for (int i = 0; i < 500 && child == 0; ++i) {
        std::istringstream(readText(pidFile)) >> child;
        if (child == 0) ::usleep(10000);
    }
    ASSERT_GT(child, 0);
    EXPECT_FALSE(session->poll(result));
    EXPECT_EQ(::kill(child, 0), 0);
    session.reset();
    EXPECT_EQ(::kill(child, 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

TEST_F(ZenityFileDialogTest, TheReplaceQuestionIsASecondDialogOfTheSameSession) {
    const std::string typed = zenity.folder.file("typed");
    writeText(typed + ".prog", "old");
    zenity.setAnswer(typed, 0, 0);
    ZenityFileDialog dialog(zenity.program);
    auto session = dialog.openToSave(request());
    FileDialogResult result;
    bool answered = false;
    for (int i = 0; i < 500 && !answered; ++i) {
        answered = session->poll(result);
        if (!answered) ::usleep(10000);
    }
    ASSERT_TRUE(answered);
    EXPECT_EQ(result.outcome, FileDialogResult::Outcome::chosen);
    EXPECT_EQ(result.path, typed + ".prog");
    EXPECT_NE(zenity.calls().find("--question"), std::string::npos);
}

// ---- the dialog's window under Xvfb, with a stand-in program ---------------

// A host's windows around the owner window given to a dialog (its top-level
// window holds a pane that holds the owner), a stand-in dialog program's
// windows, and what a reparenting window manager does to both: it puts each
// in a frame (or in a wrapper in a frame) and sets WM_STATE on it.
class DialogWindowTest : public XvfbDisplayTest {
protected:
    void SetUp() override {
        XvfbDisplayTest::SetUp();
        if (notReady()) return;
        root = DefaultRootWindow(display);
    }

    Window makeWindow(Window parent) {
        const Window window = XCreateSimpleWindow(display, parent, 0, 0, 100, 80, 0, 0, 0);
        XMapWindow(display, window);
        return window;
    }

    void manage(Window window, int frames) {
        if (frames == 0) {
            return;
        }
        Window parent = root;
        for (int i = 0; i < frames; ++i) {
            parent = makeWindow(parent);
        }
        XReparentWindow(display, window, parent, 0, 0);
        const Atom state = XInternAtom(display, "WM_STATE", False);
        const long normalState[2] = {NormalState, None};
        XChangeProperty(display, window, state, state, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(normalState), 2);
        XSync(display, False);
    }

    // The host's windows, managed in frames (0: no window manager); returns
    // the owner window and sets hostWindow.
    Window makeHost(int frames) {
        hostWindow = makeWindow(root);
        const Window owner = makeWindow(makeWindow(hostWindow));
        manage(hostWindow, frames);
        return owner;
    }

    void setProcessId(Window window, long processId) {
        XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL,
                        32, PropModeReplace, reinterpret_cast<const unsigned char*>(&processId), 1);
        XSync(display, False);
    }

    Window transientFor(Window window) {
        Window target = None;
        return XGetTransientForHint(display, window, &target) != 0 ? target : None;
    }

    // The window of that name, once a stand-in has made it; None if it does
    // not come. The windows of stand-ins that ended may go amid the search:
    // errors about them are ignored, here only.
    Window waitForWindow(const std::string& name) {
        XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        Window found = None;
        for (int i = 0; i < 500 && found == None; ++i) {
            found = findWindow(root, name);
            if (found == None) ::usleep(10000);
        }
        XSync(display, False);
        XSetErrorHandler(previous);
        return found;
    }

    Window findWindow(Window parent, const std::string& name) {
        Window rootReturn = None;
        Window parentReturn = None;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, parent, &rootReturn, &parentReturn, &children, &count) == 0) {
            return None;
        }
        Window found = None;
        for (unsigned int i = 0; i < count && found == None; ++i) {
            char* windowName = nullptr;
            if (XFetchName(display, children[i], &windowName) != 0 && windowName != nullptr) {
                found = name == windowName ? children[i] : None;
                XFree(windowName);
            }
            if (found == None) {
                found = findWindow(children[i], name);
            }
        }
        if (children != nullptr) XFree(children);
        return found;
    }

    static void pollToTheEnd(DialogWindowAttacher& attacher) {
        for (int i = 0; i < 1000 && attacher.poll(); ++i) {
            ::usleep(2000);
        }
    }

    static std::size_t openFiles() {
        const std::filesystem::directory_iterator files("/proc/self/fd");
        return static_cast<std::size_t>(std::distance(begin(files), end(files)));
    }

    const std::string standIn = QUORVEL_STAND_IN_DIALOG_PATH;
    Window root = None;
    Window hostWindow = None;
};

TEST_F(DialogWindowTest, TheDialogWindowBecomesTransientForTheHostsTopLevelWindow) {
    if (notReady()) return;
    // No window manager, one that frames its windows, one with a wrapper
    // between frame and window; the stand-in's client leader, never mapped,
    // stays at the root.
    for (const int frames : {0, 1, 2}) {
        SCOPED_TRACE(frames);
        const Window owner = makeHost(frames);
        const Window otherProgram = makeWindow(root);
        setProcessId(otherProgram, ::getpid());
        RunningChildProcess program;
        const std::string title = "dialog " + std::to_string(frames);
        ASSERT_TRUE(program.start(standIn, {"--title=" + title}));
        const Window dialog = waitForWindow(title);
        ASSERT_NE(dialog, None);
        manage(dialog, frames);

        DialogWindowAttacher attacher;
        attacher.start(owner, program.processId());
        EXPECT_TRUE(attacher.isSearching());
        pollToTheEnd(attacher);
        EXPECT_FALSE(attacher.isSearching());
        EXPECT_TRUE(attacher.isAttached());
        EXPECT_EQ(transientFor(dialog), hostWindow);
        EXPECT_EQ(transientFor(otherProgram), None);
    }
}

TEST_F(DialogWindowTest, WhatCannotOrNeedNotBeAttachedEndsOrGoesOnWithoutHarm) {
    if (notReady()) return;
    const Window owner = makeHost(0);

    // A dialog that attached itself stays as it is.
    const Window elsewhere = makeWindow(root);
    RunningChildProcess question;
    ASSERT_TRUE(question.start(
        standIn, {"--title=question", "--transient-for=" + std::to_string(elsewhere)}));
    const Window questionWindow = waitForWindow("question");
    ASSERT_NE(questionWindow, None);
    DialogWindowAttacher attacher;
    attacher.start(owner, question.processId());
    pollToTheEnd(attacher);
    EXPECT_TRUE(attacher.isAttached());
    EXPECT_EQ(transientFor(questionWindow), elsewhere);

    // An owner that is gone ends the search; its X error ends nothing else.
    RunningChildProcess program;
    ASSERT_TRUE(program.start(standIn, {"--title=orphan"}));
    const Window orphan = waitForWindow("orphan");
    ASSERT_NE(orphan, None);
    const Window gone = makeWindow(root);
    XDestroyWindow(display, gone);
    XSync(display, False);
    attacher.start(gone, program.processId());
    pollToTheEnd(attacher);
    EXPECT_FALSE(attacher.isSearching());
    EXPECT_FALSE(attacher.isAttached());
    EXPECT_EQ(transientFor(orphan), None);

    // A dialog that ends amid the search leaves it searching until stopped.
    attacher.start(owner, program.processId());
    EXPECT_TRUE(attacher.poll());
    program.terminate();
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(attacher.poll());
        ::usleep(2000);
    }
    attacher.stop();
    EXPECT_FALSE(attacher.isSearching());
    EXPECT_FALSE(attacher.isAttached());

    attacher.start(0, question.processId());
    EXPECT_FALSE(attacher.isSearching());
}

TEST_F(DialogWindowTest, TheZenitySessionAttachesTheFileSelectionAndThenLetsGoOfTheDisplay) {
    if (notReady()) return;
    const Window owner = makeHost(1);
    const std::size_t filesBefore = openFiles();
    ZenityFileDialog dialog(standIn);
    FileDialogRequest request;
    request.title = "Save Program";
    request.ownerWindow = owner;
    auto session = dialog.openToSave(request);
    const Window chooser = waitForWindow("Save Program");
    ASSERT_NE(chooser, None);
    manage(chooser, 1);
    // The session keeps the child's output pipe; its X connection goes once
    // the window is attached.
    FileDialogResult result;
    for (int i = 0;
         i < 1000 && (transientFor(chooser) != hostWindow || openFiles() != filesBefore + 1); ++i) {
        ASSERT_FALSE(session->poll(result));
        ::usleep(2000);
    }
    EXPECT_EQ(transientFor(chooser), hostWindow);
    EXPECT_EQ(openFiles(), filesBefore + 1);
    session.reset();
    EXPECT_EQ(openFiles(), filesBefore);
}

}  // namespace
