/*
 * Each update compares the steady clock with the start and with the last line shown, and prints
 * only when enough time has passed. The same clock gives the elapsed time and the estimate.
 */
#include "tools/render/ProgressDisplay.h"

#include <unistd.h>
#include <cstdio>

namespace {

constexpr double kFirstShowSeconds = 0.5;
constexpr double kRefreshSeconds = 0.1;

}  // namespace

ProgressDisplay::ProgressDisplay(int64_t totalFrames, double sampleRate)
    : total(totalFrames),
      rate(sampleRate),
      enabled(isatty(STDERR_FILENO) == 1),
      started(Clock::now()),
      lastShown(started) {}

double ProgressDisplay::elapsedSeconds() const {
    return std::chrono::duration<double>(Clock::now() - started).count();
}

void ProgressDisplay::update(int64_t framesDone) {
    if (!enabled || total <= 0) {
        return;
    }
    const auto now = Clock::now();
    const double sinceStart = std::chrono::duration<double>(now - started).count();
    const double sinceShown = std::chrono::duration<double>(now - lastShown).count();
    // The first line waits 0.5 s; later ones keep at least 0.1 s apart.
    if (sinceStart < kFirstShowSeconds || (shown && sinceShown < kRefreshSeconds)) {
        return;
    }
    lastShown = now;
    shown = true;
    const double fraction = static_cast<double>(framesDone) / static_cast<double>(total);
    const double doneSeconds = static_cast<double>(framesDone) / rate;
    const double totalSeconds = static_cast<double>(total) / rate;
    // Assumes a steady speed: a quarter done after 10 s gives 10 * 0.75 / 0.25 = 30 s left. Zero
    // progress avoids the division.
    const double remaining = fraction > 0.0 ? sinceStart * (1.0 - fraction) / fraction : 0.0;
    std::fprintf(stderr, "\rRendering %3d%%  %.1f of %.1f s, about %.0f s left ",
                 static_cast<int>(fraction * 100.0), doneSeconds, totalSeconds, remaining);
    std::fflush(stderr);
}

void ProgressDisplay::finish() {
    // Only a visible line is erased, so the destructor's call after an explicit finish prints
    // nothing.
    if (shown) {
        std::fprintf(stderr, "\r\033[K");
        std::fflush(stderr);
        shown = false;
    }
}
