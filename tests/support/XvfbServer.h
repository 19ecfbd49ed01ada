#pragma once

// An Xvfb server for the tests that need a real X display; it starts on a
// display number it picks itself and ends with the test (or its process).
// findBinary is null where Xvfb is not installed: such tests skip.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

// An Xvfb server of our own, on a display number it picks itself.
class XvfbServer {
public:
    // screen: width x height x depth of screen 0.
    explicit XvfbServer(const char* screen = "640x480x24") {
        const char* binary = findBinary();
        if (!binary) {
            return;
        }
        int fds[2];
        if (pipe(fds) != 0) {
            return;
        }
        pid = fork();
        if (pid == 0) {
            // The server goes with the test, and keeps off its output.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            const int null = open("/dev/null", O_RDWR);
            dup2(null, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execl(binary, "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten",
                  "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        pollfd reader = {fds[0], POLLIN, 0};
        while (poll(&reader, 1, 10000) > 0) {
            char c = 0;
            if (read(fds[0], &c, 1) != 1 || c == '\n') {
                break;
            }
            number.push_back(c);
        }
        close(fds[0]);
        if (!number.empty()) {
            name = ":" + number;
        }
    }
    ~XvfbServer() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    static const char* findBinary() {
        for (const char* path : {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb", "/bin/Xvfb"}) {
            if (access(path, X_OK) == 0) {
                return path;
            }
        }
        return nullptr;
    }
    bool running() const { return !name.empty(); }
    const std::string& displayName() const { return name; }

private:
    pid_t pid = -1;
    std::string name;
};
