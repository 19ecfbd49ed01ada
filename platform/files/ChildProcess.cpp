/*
 * Finds programs and runs them as child processes whose standard output is collected through a
 * pipe. start spawns the child and keeps its process id and the reading end of the pipe; after
 * that, poll, wait and terminate share two steps, readOutput for the pipe and reap for the exit
 * status. An outputFd of -1 means the output is closed, and reaped means the process id must no
 * longer be used. A result is complete when both have happened.
 */
#include "platform/files/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// A folder can carry the execute bit too, so access alone would accept it; the check for a regular
// file rules that out. stat follows symbolic links.
bool isExecutableFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

// Undoes the spawn set-up objects whatever way the function ends.
struct SpawnSetup {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    // Each flag is set only after its init call succeeded, so the destructor never destroys an
    // object that was not set up.
    bool actionsReady = false;
    bool attributesReady = false;

    ~SpawnSetup() {
        if (actionsReady) posix_spawn_file_actions_destroy(&actions);
        if (attributesReady) posix_spawnattr_destroy(&attributes);
    }
};

}  // namespace

std::string findProgram(const std::string& name) {
    if (name.empty()) {
        return {};
    }
    if (name.find('/') != std::string::npos) {
        return isExecutableFile(name) ? name : std::string();
    }
    const char* path = std::getenv("PATH");
    const std::string folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    // The test is <= so that an empty last entry counts. For "/bin:" the second round starts at 5,
    // the size, and looks in "."; the next start, 6, ends the loop.
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) {
            end = folders.size();
        }
        const std::string folder = end > start ? folders.substr(start, end - start) : ".";
        const std::string candidate = folder + "/" + name;
        if (isExecutableFile(candidate)) {
            return candidate;
        }
        start = end + 1;
    }
    return {};
}

RunningChildProcess::~RunningChildProcess() { terminate(); }

bool RunningChildProcess::start(const std::string& programPath,
                                const std::vector<std::string>& arguments,
                                std::size_t outputLimit) {
    // child keeps its value after the process has ended, so a second start is refused then as
    // well.
    if (child > 0) {
        return false;
    }
    maxOutput = outputLimit;
    // argv only borrows the strings' characters; programPath and arguments must stay unchanged
    // until posix_spawn returns.
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 2);
    argv.push_back(const_cast<char*>(programPath.c_str()));
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    int pipeEnds[2];
    // Close-on-exec keeps both ends out of programs that other threads start meanwhile. The copy
    // made by adddup2 in the child does not carry the flag.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return false;
    }
    SpawnSetup setup;
    bool ready = posix_spawn_file_actions_init(&setup.actions) == 0;
    setup.actionsReady = ready;
    ready = ready && posix_spawnattr_init(&setup.attributes) == 0;
    setup.attributesReady = ready;
    // File actions run in the order added, so closing from 3 upwards must come last, after the
    // pipe has been copied to 1.
    ready = ready &&
            posix_spawn_file_actions_addopen(&setup.actions, 0, "/dev/null", O_RDONLY, 0) == 0 &&
            posix_spawn_file_actions_adddup2(&setup.actions, pipeEnds[1], 1) == 0 &&
            posix_spawn_file_actions_addopen(&setup.actions, 2, "/dev/null", O_WRONLY, 0) == 0 &&
            posix_spawn_file_actions_addclosefrom_np(&setup.actions, 3) == 0;
    // The child starts with no blocked signals and default handlers, whatever
    // the host has set for its own threads.
    sigset_t noSignals;
    sigset_t allSignals;
    sigemptyset(&noSignals);
    sigfillset(&allSignals);
    ready = ready && posix_spawnattr_setsigmask(&setup.attributes, &noSignals) == 0 &&
            posix_spawnattr_setsigdefault(&setup.attributes, &allSignals) == 0 &&
            posix_spawnattr_setflags(&setup.attributes,
                                     POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF) == 0;
    pid_t spawned = -1;
    if (ready && posix_spawn(&spawned, programPath.c_str(), &setup.actions, &setup.attributes,
                             argv.data(), environ) != 0) {
        ready = false;
    }
    ::close(pipeEnds[1]);
    // The parent's writing end is closed by now on either path; while it stayed open, the reading
    // end would never report the end of the output.
    if (!ready) {
        ::close(pipeEnds[0]);
        return false;
    }
    // The reading end never blocks: poll only takes what is there.
    ::fcntl(pipeEnds[0], F_SETFL, ::fcntl(pipeEnds[0], F_GETFL) | O_NONBLOCK);
    child = spawned;
    outputFd = pipeEnds[0];
    current.started = true;
    return true;
}

void RunningChildProcess::readOutput() {
    char buffer[4096];
    while (outputFd >= 0) {
        const ssize_t got = ::read(outputFd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return;
        }
        if (got <= 0) {
            ::close(outputFd);
            outputFd = -1;
            return;
        }
        // output never grows past maxOutput, so this cannot wrap. With a limit of 5000 and two
        // full reads, 4096 and then 904 bytes are kept; later bytes are read and dropped, so the
        // child does not block on a full pipe.
        const std::size_t room = maxOutput - current.output.size();
        current.output.append(
            buffer, static_cast<std::size_t>(got) < room ? static_cast<std::size_t>(got) : room);
    }
}

bool RunningChildProcess::reap(bool block) {
    if (reaped || child <= 0) {
        return reaped;
    }
    int status = 0;
    pid_t waited;
    do {
        waited = ::waitpid(child, &status, block ? 0 : WNOHANG);
    } while (waited < 0 && errno == EINTR);
    if (waited == 0) {
        return false;  // still running
    }
    // A child ended by a signal matches neither branch and keeps the exit status -1.
    if (waited == child && WIFEXITED(status)) {
        current.exitStatus = WEXITSTATUS(status);
    } else if (waited < 0 && errno == ECHILD) {
        current.exitStatusLost = true;
    }
    // Set for errors as well: the system may give the id to another process, so it must not be
    // waited for or signalled again.
    reaped = true;
    return true;
}

bool RunningChildProcess::poll() {
    if (child <= 0) {
        return false;
    }
    readOutput();
    // The answer is complete once the output has ended and the child is gone.
    return outputFd < 0 && reap(false);
}

void RunningChildProcess::wait() {
    // The pipe is drained before the blocking reap, because a child stuck writing to a full pipe
    // would never exit.
    while (outputFd >= 0) {
        pollfd readable{outputFd, POLLIN, 0};
        if (::poll(&readable, 1, -1) < 0 && errno != EINTR) {
            break;
        }
        readOutput();
    }
    reap(true);
}

void RunningChildProcess::terminate() {
    // The reap without blocking collects a child that has already ended, so that no signal is sent
    // to it. The loop below allows about 50 times 10 ms, half a second, before SIGKILL.
    if (child > 0 && !reaped && !reap(false)) {
        ::kill(child, SIGTERM);
        // A dialog goes at once; one that does not is killed.
        for (int attempt = 0; attempt < 50 && !reap(false); ++attempt) {
            ::usleep(10000);
        }
        if (!reaped) {
            ::kill(child, SIGKILL);
            reap(true);
        }
    }
    if (outputFd >= 0) {
        ::close(outputFd);
        outputFd = -1;
    }
}

ChildProcessResult runChildProcess(const std::string& programPath,
                                   const std::vector<std::string>& arguments,
                                   std::size_t maxOutput) {
    RunningChildProcess process;
    if (!process.start(programPath, arguments, maxOutput)) {
        return {};
    }
    process.wait();
    return process.result();
}
