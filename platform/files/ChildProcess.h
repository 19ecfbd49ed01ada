#pragma once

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

// Runs programPath with arguments (argument 0 is set to programPath) as a
// child process, never through a shell: each argument reaches the program
// as it is. Standard input is /dev/null, standard error is discarded, no
// other file of this process is passed on. Waits until it ends, collecting
// its standard output up to maxOutput bytes.
ChildProcessResult runChildProcess(const std::string& programPath,
                                   const std::vector<std::string>& arguments,
                                   std::size_t maxOutput = 65536);
