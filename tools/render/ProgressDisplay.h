#pragma once

// Progress of a long render on a terminal: one line on standard error,
// rewritten in place a few times per second, shown only when standard error
// is a terminal and the render has already taken a moment, and erased at the
// end so that the summary stays clean.

#include <chrono>
#include <cstdint>

class ProgressDisplay {
public:
    ProgressDisplay(int64_t totalFrames, double sampleRate);
    ~ProgressDisplay() { finish(); }
    ProgressDisplay(const ProgressDisplay&) = delete;
    ProgressDisplay& operator=(const ProgressDisplay&) = delete;

    void update(int64_t framesDone);
    void finish();

    // Seconds of wall-clock time since construction.
    double elapsedSeconds() const;

private:
    using Clock = std::chrono::steady_clock;

    int64_t total;
    double rate;
    bool enabled;
    bool shown = false;
    Clock::time_point started;
    Clock::time_point lastShown;
};
