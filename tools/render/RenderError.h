#pragma once

// The one error type of the render tool: a message for the user and the exit
// status it ends the program with. Bad command-line input exits with 2,
// everything that goes wrong later (files, plug-in, writing) with 1.

#include <stdexcept>
#include <string>

class RenderError : public std::runtime_error {
public:
    static constexpr int kUsageExit = 2;
    static constexpr int kFailureExit = 1;

    explicit RenderError(const std::string& message, int exitCode = kFailureExit)
        : std::runtime_error(message), status(exitCode) {}

    int exitCode() const { return status; }
    bool isUsageError() const { return status == kUsageExit; }

private:
    int status;
};

// A name or value as the tool's messages show it, in single quotes.
inline std::string quoted(const std::string& text) { return "'" + text + "'"; }

// Shorthand for an error in the command line.
inline RenderError usageError(const std::string& message) {
    return RenderError(message, RenderError::kUsageExit);
}
