/*
 * Turns a State into one line of text and draws it over the last one on the same terminal row.
 * Show builds the line with Line and writes only when it differs from shown_, the last line drawn;
 * Finish ends the row and empties shown_, so a second Finish prints nothing.
 */
#include "cli/ProgressBar.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include <fmt/format.h>
#include <unistd.h>

namespace TovixCli {

bool ProgressBar::IsTerminal(int fileDescriptor) {
    return ::isatty(fileDescriptor) == 1;
}

std::string ProgressBar::Line(const State& state) {
    const float left = std::clamp(state.timeLeft, 0.0f, std::max(state.duration, 0.0f));
    // A duration of zero or less gives an empty bar instead of a division by zero. With 120 s in
    // all and 30 s left, done is 0.75 and 22.5 cells round to 23 of 30.
    const float done = state.duration > 0 ? 1 - left / state.duration : 0;
    const int filled = std::clamp(static_cast<int>(std::lround(done * kWidth)), 0, kWidth);
    const std::string zone = state.zone < 0 ? "-" : std::to_string(state.zone);
    std::string line = fmt::format("[{}{}] {:>4}s left  zone {}  diamonds {}",
                                   std::string(static_cast<std::size_t>(filled), '#'),
                                   std::string(static_cast<std::size_t>(kWidth - filled), '.'),
                                   static_cast<int>(std::ceil(left)), zone, state.diamonds);
    if (!state.step.empty()) {
        line += "  lesson: " + state.step;
    }
    return line;
}

void ProgressBar::Show(const State& state) {
    if (!enabled_) {
        return;
    }
    std::string line = Line(state);
    if (line == shown_) {
        return;
    }
    // Clears what a longer line left behind.
    out_ << '\r' << line << "\x1b[K" << std::flush;
    shown_ = std::move(line);
}

void ProgressBar::Finish() {
    if (enabled_ && !shown_.empty()) {
        out_ << '\n' << std::flush;
        shown_.clear();
    }
}

} // namespace TovixCli
