#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// The full path of an executable program found in the folders of PATH (or
// name itself when it holds a slash and is executable); empty when none.
std::string findProgram(const std::string& name);

struct ChildProcessResult {
    bool started = false;  // false: the program could not be run at all
    int exitStatus = -1;   // 0..255 when the program exited, -1 otherwise
    // The program ended but its status could not be collected: a host that
    // ignores SIGCHLD has the system reap its children at once.
    bool exitStatusLost = false;
    std::string output;  // what it wrote on its standard output
};

// A child process that runs while its starter goes on. It runs programPath
// with arguments (argument 0 is set to programPath), never through a shell:
// each argument reaches the program as it is. Standard input is /dev/null,
// standard error is discarded, no other file of this process is passed on.
// Its standard output is collected up to maxOutput bytes.
//
// poll takes up what the child has written and whether it has ended, without
// waiting; terminate (also the destructor) ends a child that still runs and
// reaps it, so no child outlives its object and none is left a zombie.
class RunningChildProcess {
public:
    RunningChildProcess() = default;
    ~RunningChildProcess();

    RunningChildProcess(const RunningChildProcess&) = delete;
    RunningChildProcess& operator=(const RunningChildProcess&) = delete;

    // Starts the program; false when it could not be run (result().started
    // stays false). An object starts one child only.
    bool start(const std::string& programPath, const std::vector<std::string>& arguments,
               std::size_t maxOutput = 65536);

    // True once the child has ended and been reaped; result() is then
    // complete. Never waits.
    bool poll();
    // Waits until the child has ended by itself.
    void wait();
    // Ends the child if it still runs (SIGTERM, then SIGKILL if it does not
    // go within a moment) and reaps it.
    void terminate();

    bool isRunning() const { return child > 0 && !reaped; }
    // The child's process id while it runs or until it was reaped, else -1.
    pid_t processId() const { return child; }
    const ChildProcessResult& result() const { return current; }

private:
    // Reads what waits in the pipe; closes it at its end.
    void readOutput();
    // Collects the exit status; with block, waits for it.
    bool reap(bool block);

    pid_t child = -1;
    int outputFd = -1;
    std::size_t maxOutput = 0;
    bool reaped = false;
    ChildProcessResult current;
};

// Runs a program as RunningChildProcess does and waits until it ends.
ChildProcessResult runChildProcess(const std::string& programPath,
                                   const std::vector<std::string>& arguments,
                                   std::size_t maxOutput = 65536);
